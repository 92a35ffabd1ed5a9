// The fifteen steps of the guided builder's exercise: a chart that reads a
// number and says whether it is even or odd. Texts are Indonesian in both
// interface languages.
#include "models/flowchart_model.h"
#include "services/coach/coach_roles.h"
#include "services/coach/flow_builder_coach.h"

using namespace coach;

namespace {

using Ctx = FlowCoachContext;
using Doc = FlowchartModel;
using Hint = std::optional<QString>;

// The done tests compare these through eq, so spacing is free: nilai%2==0 matches the Condition's
// payload. Letter case is not free. The space inside the output texts therefore needs its own test
// in steps 6 and 9.
const QString kInputPayload = QStringLiteral("Masukkan nilai");
const QString kCondPayload = QStringLiteral("nilai % 2 == 0");
const QString kEvenPayload = QStringLiteral("nilai + ' Bilangan Genap'");
const QString kOddPayload = QStringLiteral("nilai + ' Bilangan Ganjil'");

// The node the learner is pointing at: a pending arrow source wins over the selection, which is
// used only when no arrow has been started.
std::optional<NodeId> pointed(const Ctx& c) { return c.connectFromId ? c.connectFromId : c.selectedId; }

// Both sides must be present. Two missing values do not count as a match, so a step cannot pass
// because its role and the pointed node are both absent.
bool isId(const std::optional<FlowNode>& role, std::optional<NodeId> id) { return role && id && role->id == *id; }

// Dereferences all three nodes without checking, so callers must test them first. Both comparisons
// are strict: with upper at y 100 and lower at y 500, a node at 300 is between them, but one at
// 100 or 500 is not.
bool between(const std::optional<FlowNode>& upper, const std::optional<FlowNode>& node,
             const std::optional<FlowNode>& lower) {
  return node->position.y() > upper->position.y() && node->position.y() < lower->position.y();
}

// Only builds the message; the node is not touched here. A null node gives no hint, so callers
// that need a text for that case must supply one themselves.
Hint addWrongType(const FlowNode* node, const QString& kind) {
  if (!node) return std::nullopt;
  return QStringLiteral("Node ") + node->title + QStringLiteral(" tidak diperlukan — dihapus. Tambahkan node ") + kind +
         QStringLiteral(" dari panel Palette.");
}

// Does not measure anything: any non-null node gets the text. A caller that should speak only
// about a misplaced node has to compare positions itself, as the nodeEdited branches of steps 1
// and 3 do.
Hint wrongPlace(const FlowNode* node, const QString& where) {
  if (!node) return std::nullopt;
  return QStringLiteral("Posisi belum tepat — seret node ke ") + where + QStringLiteral(".");
}

// ---- accept tests ----
bool missingInput(const FlowNode& n, const Doc& d) { return isInputNode(n) && !inputOf(d, n.id); }
// Passing n.id leaves the node itself out of the search, so the answer is the same whether or not
// it is already in the document. The same holds for the other accept tests.
bool missingCond(const FlowNode& n, const Doc& d) { return n.shape == FlowNodeShape::diamond && !condOf(d, n.id); }
// Accepts an output only while there is no other one, which suits steps 5 and 6, where the chart
// should hold just the Yes output.
bool missingFirstOutput(const FlowNode& n, const Doc& d) { return isOutputNode(n) && outputCount(d, n.id) == 0; }
// Counts the other outputs, so the limit is two in total: with one other output the node is
// accepted, with two it is refused.
bool missingSecondOutput(const FlowNode& n, const Doc& d) { return isOutputNode(n) && outputCount(d, n.id) < 2; }
// Stricter than missingSecondOutput: the node is also refused when another output already fills
// the No role, even if there are fewer than two others.
bool missingRightOutput(const FlowNode& n, const Doc& d) {
  return isOutputNode(n) && !rightOutputOf(d, n.id) && outputCount(d, n.id) < 2;
}
// For steps that need no particular new node. A node is accepted only if it fills a vacant role,
// so a learner who deleted a part midway can put it back, while a surplus second Input or
// Condition is refused.
bool missingAny(const FlowNode& n, const Doc& d) { return missingInput(n, d) || missingCond(n, d) || missingSecondOutput(n, d); }

// Gives each step the same predecessor rule, prevFor, so the builder below supplies just the parts
// that differ. The fields are filled by position, so the order here has to follow FlowCoachStep.
// The arguments are taken by value and moved in.
FlowCoachStep makeStep(QString instruction, std::optional<QString> explanation, FlowCoachStep::DoneFn done,
                       FlowCoachStep::HintFn hint, FlowCoachStep::AcceptFn accepts) {
  return FlowCoachStep{std::move(instruction), std::move(explanation), std::move(done), std::move(hint),
                       std::move(accepts), [](const FlowNode& n, const Doc& d) { return prevFor(n, d); }};
}

// Steps 12 to 15 share their shape: tap an output in Arrow Mode, then Stop.
Hint pickOutputHint(FlowCoachAction a, const FlowNode* node, const Doc& d, const Ctx& c, bool yesBranch) {
  const QString branch = yesBranch ? QStringLiteral("Ya") : QStringLiteral("Tidak");
  // Comes before the look at the action, because the done tests of steps 12 and 14 also require
  // Arrow Mode. With the mode off, a click on the right output would still not finish the step.
  if (!c.connectMode) return QStringLiteral("Mode Panah belum aktif — nyalakan dulu di panel Palette.");
  if (a == FlowCoachAction::nodeSelected && node) {
    // Clicking the wanted output gives no hint. The role is looked up again on each call, so the
    // answer follows the nodes' current positions rather than the order in which they were added.
    if (isId(yesBranch ? belowOutputOf(d) : rightOutputOf(d), node->id)) return std::nullopt;
    return QStringLiteral("Klik node Output dengan kondisi ") + branch + QStringLiteral(" (payload Bilangan ") +
           (yesBranch ? QStringLiteral("Genap") : QStringLiteral("Ganjil")) + QStringLiteral(") lebih dulu.");
  }
  // An arrow drawn or removed during this step means the learner went ahead of the instruction, so
  // the text restates the order: output first, then Stop.
  if (a == FlowCoachAction::edgeCreated || a == FlowCoachAction::edgeRemoved)
    return QStringLiteral("Klik node Output (") + branch + QStringLiteral(") dulu, baru node Stop.");
  return QStringLiteral("Langkah saat ini: dengan mode Panah aktif, klik node Output dengan kondisi ") + branch +
         QStringLiteral(".");
}

Hint linkStopHint(FlowCoachAction a, const Edge* arrow, const Doc& d, bool yesBranch) {
  const QString branch = yesBranch ? QStringLiteral("Ya") : QStringLiteral("Tidak");
  const QString connect = QStringLiteral("Dari node Output (") + branch + QStringLiteral("), sambungkan panah ke node Stop.");
  // Needs both the event and the arrow. An edgeCreated without an arrow falls through to the
  // general reminder at the end instead of dereferencing null.
  if (a == FlowCoachAction::edgeCreated && arrow) {
    // The source is tested before the target, so an arrow wrong at both ends gets the full
    // instruction. The message about the wrong target is kept for arrows that do leave the
    // expected output.
    if (!isId(yesBranch ? belowOutputOf(d) : rightOutputOf(d), arrow->from)) return connect;
    // Also taken when the chart has no Stop, since isId is false for a missing role.
    if (!isId(stopOf(d), arrow->to))
      return QStringLiteral("Panah salah — dari Output (") + branch +
             QStringLiteral(") harus menuju node Stop. Panah salah dihapus, ulangi klik Output lalu Stop.");
    return connect;
  }
  if (a == FlowCoachAction::nodeSelected)
    return QStringLiteral("Dengan mode Panah: klik node Output (") + branch + QStringLiteral("), lalu klik node Stop.");
  return QStringLiteral("Langkah saat ini: klik node Stop untuk menyambung panah dari Output (") + branch +
         QStringLiteral(").");
}

}  // namespace

// Builds the steps in the order the learner meets them: place a node, then fill in its payload,
// then turn on Arrow Mode and draw the arrows. The lambdas capture nothing and take the document
// and context as arguments, so each test can be repeated after any change and a step's result can
// turn false again. A hint of nullopt means there is nothing to say about that action.
QList<FlowCoachStep> buildFlowBuilderCoachSteps() {
  using A = FlowCoachAction;
  QList<FlowCoachStep> steps;

  // 1: the Input below Start.
  steps << makeStep(
      QStringLiteral("Tambahkan node Input dari panel kiri Palette dan taruh di bawah node Start"), std::nullopt,
      [](const Doc& d, const Ctx&) {
        // Start and Stop are both required, since the Input's place is judged between them. The
        // presence checks must stand before between, which dereferences all three. Only the first
        // input in the list is measured.
        const auto start = startOf(d), stop = stopOf(d), input = inputOf(d);
        return start && stop && input && between(start, input, stop);
      },
      [](A a, const FlowNode* n, const Edge*, const Doc& d, const Ctx&) -> Hint {
        if (a == A::nodeAdded) {
          if (!n) return std::nullopt;
          // The type is judged before the place, so a wrong node is not met with advice on where
          // to drag it.
          if (!isInputNode(*n)) return addWrongType(n, QStringLiteral("Input"));
          return wrongPlace(n, QStringLiteral("di bawah node Start (di atas node Stop)"));
        }
        if (a == A::nodeEdited) {
          const auto start = startOf(d), stop = stopOf(d), input = inputOf(d);
          // Measures again after an edit. Only an Input that is present and out of place gets the
          // text; a missing role or a correct position stays silent.
          if (start && stop && input && !between(start, input, stop))
            return QStringLiteral("Posisi belum tepat — seret node Input ke di bawah node Start (di atas node Stop).");
          return std::nullopt;
        }
        if (a == A::nodeSelected)
          return QStringLiteral("Tambahkan dulu node Input dari panel Palette, taruh di bawah node Start.");
        return QStringLiteral("Langkah saat ini: tambahkan node Input di bawah node Start.");
      },
      missingInput);

  // 2: the Input's payload.
  steps << makeStep(
      QStringLiteral("Klik 2x node Input tersebut dan ganti propertinya menjadi payload: 'Masukkan nilai'"),
      QStringLiteral("'Masukkan nilai' adalah pesan yang tampil saat program meminta input. Kata terakhirnya, 'nilai', "
                     "otomatis menjadi nama variabel tempat angka yang diketik siswa disimpan."),
      [](const Doc& d, const Ctx&) {
        // eq drops enclosing quotes, so the payload passes with or without the quotes shown in the
        // instruction. A lower-case first letter does not pass.
        const auto input = inputOf(d);
        return input && eq(input->payload, kInputPayload);
      },
      [](A a, const FlowNode* n, const Edge*, const Doc& d, const Ctx&) -> Hint {
        if (a == A::nodeAdded) {
          // Unlike step 1, a null node is not silent here: it falls through to the reminder about
          // the payload, as a further Input does.
          if (n && !isInputNode(*n)) return addWrongType(n, QStringLiteral("Input"));
          return QStringLiteral("Node Input sudah ada — fokus: klik 2x node Input lalu isi payload: 'Masukkan nilai'.");
        }
        if (a == A::nodeSelected && n) {
          // Selecting the Input is already the right move towards editing it, so only other nodes
          // draw a hint.
          if (isId(inputOf(d), n->id)) return std::nullopt;
          return QStringLiteral("Klik 2x node Input lalu isi payload: 'Masukkan nilai'.");
        }
        return QStringLiteral("Fokus: klik 2x node Input dan isi payload 'Masukkan nilai'.");
      },
      missingInput);

  // 3: the Condition below the Input.
  steps << makeStep(
      QStringLiteral("Tambahkan node Kondisi dari panel kiri Palette dan taruh di bawah node Input"), std::nullopt,
      [](const Doc& d, const Ctx&) {
        // The upper bound is now the Input rather than Start, so the chart has to run downwards:
        // Start, Input, Condition, Stop. An Input later dragged below the Condition makes this
        // test false again.
        const auto input = inputOf(d), stop = stopOf(d), cond = condOf(d);
        return input && stop && cond && between(input, cond, stop);
      },
      [](A a, const FlowNode* n, const Edge*, const Doc& d, const Ctx&) -> Hint {
        if (a == A::nodeAdded) {
          if (!n) return std::nullopt;
          if (n->shape != FlowNodeShape::diamond) return addWrongType(n, QStringLiteral("Kondisi"));
          return wrongPlace(n, QStringLiteral("di bawah node Input (di atas node Stop)"));
        }
        if (a == A::nodeEdited) {
          const auto input = inputOf(d), stop = stopOf(d), cond = condOf(d);
          // The same silence rule as in step 1: without an Input, a Stop or a Condition there is
          // nothing to compare, so no position advice is given.
          if (input && stop && cond && !between(input, cond, stop))
            return QStringLiteral("Posisi belum tepat — seret node Kondisi ke di bawah node Input.");
          return std::nullopt;
        }
        if (a == A::nodeSelected)
          return QStringLiteral("Tambahkan dulu node Kondisi dari panel Palette, taruh di bawah node Input.");
        return QStringLiteral("Langkah saat ini: tambahkan node Kondisi di bawah node Input.");
      },
      missingCond);

  // 4: the Condition's payload.
  steps << makeStep(
      QStringLiteral("Klik 2x node Kondisi tersebut dan ganti propertinya menjadi payload: nilai % 2 == 0"),
      std::nullopt,
      [](const Doc& d, const Ctx&) {
        // Resolves the role anew and checks it before reading the payload. An unset payload counts
        // as empty text in norm and so does not match.
        const auto cond = condOf(d);
        return cond && eq(cond->payload, kCondPayload);
      },
      [](A a, const FlowNode* n, const Edge*, const Doc& d, const Ctx&) -> Hint {
        if (a == A::nodeAdded) {
          // A null node and a further diamond share this text, because addWrongType would return
          // no hint for the first and would wrongly call the second a node of another type.
          if (!n || n->shape == FlowNodeShape::diamond)
            return QStringLiteral(
                "Node Kondisi sudah ada — fokus: klik 2x node Kondisi lalu isi payload: nilai % 2 == 0.");
          return addWrongType(n, QStringLiteral("Kondisi"));
        }
        if (a == A::nodeSelected && n) {
          if (isId(condOf(d), n->id)) return std::nullopt;
          return QStringLiteral("Klik 2x node Kondisi lalu isi payload: nilai % 2 == 0.");
        }
        return QStringLiteral("Fokus: klik 2x node Kondisi dan isi payload: nilai % 2 == 0.");
      },
      missingCond);

  // 5: the first output, below the Condition.
  steps << makeStep(
      QStringLiteral("Tambahkan node Output dari panel kiri Palette dan taruh di bawah node Kondisi"), std::nullopt,
      [](const Doc& d, const Ctx&) { return condOf(d) && belowOutputOf(d); },
      [](A a, const FlowNode* n, const Edge*, const Doc& d, const Ctx&) -> Hint {
        if (a == A::nodeAdded) {
          if (n && !isOutputNode(*n)) return addWrongType(n, QStringLiteral("Output"));
          // Counts without an exclusion, so an added output that is already in the document is
          // enough to bring up this text. It does not check the position.
          if (outputCount(d) > 0)
            return QStringLiteral("Node Output sudah ada — taruh tepat di bawah node Kondisi (seret jika perlu).");
          return std::nullopt;
        }
        // Dragging or editing is left without comment here, so the learner can move the output in
        // several tries without being corrected after each one.
        if (a == A::nodeEdited) return std::nullopt;
        if (a == A::nodeSelected)
          return QStringLiteral("Tambahkan dulu node Output dari panel Palette, taruh di bawah node Kondisi.");
        return QStringLiteral("Langkah saat ini: tambahkan node Output di bawah node Kondisi.");
      },
      missingFirstOutput);

  // 6: the Yes output's payload.
  steps << makeStep(
      QStringLiteral("Klik 2x node Output tersebut dan ganti propertinya menjadi payload: nilai + ' Bilangan Genap'"),
      QStringLiteral("'nilai' adalah variabel hasil input. Spasi di dalam tanda kutip penting agar hasilnya "
                     "'12 Bilangan Genap', bukan '12Bilangan Genap'."),
      [](const Doc& d, const Ctx&) {
        const auto yes = belowOutputOf(d);
        // Two tests are needed. eq ignores all white space, so nilai + 'Bilangan Genap' would
        // satisfy it alone; hasLeadingSpaceBefore then rejects that text because no space follows
        // the quote. It also needs the exact single space between the two words.
        return yes && eq(yes->payload, kEvenPayload) && hasLeadingSpaceBefore(yes->payload, QStringLiteral("Bilangan Genap"));
      },
      [](A a, const FlowNode* n, const Edge*, const Doc& d, const Ctx&) -> Hint {
        if (a == A::nodeAdded) {
          if (n && !isOutputNode(*n)) return addWrongType(n, QStringLiteral("Output"));
          return QStringLiteral("Node Output sudah ada — fokus: klik 2x node Output (bawah Kondisi) lalu isi payload: "
                                "nilai + ' Bilangan Genap'.");
        }
        if (a == A::nodeSelected && n) {
          // Compares with the Yes role, so once a second output exists, clicking that one still
          // brings the reminder.
          if (isId(belowOutputOf(d), n->id)) return std::nullopt;
          return QStringLiteral("Klik 2x node Output (cabang Ya) lalu isi payload: nilai + ' Bilangan Genap'.");
        }
        return QStringLiteral("Fokus: klik 2x node Output dan isi payload: nilai + ' Bilangan Genap'.");
      },
      missingFirstOutput);

  // 7: the Condition becomes the anchor of the next automatic arrow.
  steps << makeStep(
      QStringLiteral("Klik node Kondisi"), std::nullopt,
      [](const Doc& d, const Ctx& c) { return isId(condOf(d), pointed(c)); },
      [](A a, const FlowNode* n, const Edge*, const Doc& d, const Ctx&) -> Hint {
        if (a == A::nodeSelected && n) {
          // The Condition itself needs no hint. The done test goes through pointed, so it is met
          // by selecting the Condition or by starting an arrow from it.
          if (isId(condOf(d), n->id)) return std::nullopt;
          return QStringLiteral(
              "Klik node Kondisi (belah ketupat oranye) — menyiapkan auto-sambung untuk Output berikutnya.");
        }
        return QStringLiteral("Langkah saat ini: klik node Kondisi.");
      },
      missingAny);

  // 8: the second output, right of the Condition.
  steps << makeStep(
      QStringLiteral("Tambahkan node Output dari panel kiri Palette dan taruh di samping kanan node Kondisi"),
      std::nullopt, [](const Doc& d, const Ctx&) { return condOf(d) && rightOutputOf(d); },
      [](A a, const FlowNode* n, const Edge*, const Doc& d, const Ctx&) -> Hint {
        if (a == A::nodeAdded) {
          if (n && !isOutputNode(*n)) return addWrongType(n, QStringLiteral("Output"));
          // The threshold is one because the Yes output is already there. With fewer than two
          // outputs the placement text is used instead, and a null node then gives no hint.
          if (outputCount(d) > 1)
            return QStringLiteral(
                "Node Output kedua sudah ada — taruh di samping kanan node Kondisi (seret jika perlu).");
          return wrongPlace(n, QStringLiteral("di samping kanan node Kondisi"));
        }
        // Silent for the same reason as in step 5: the second output may need several drags to
        // reach its place.
        if (a == A::nodeEdited) return std::nullopt;
        if (a == A::nodeSelected)
          return QStringLiteral(
              "Tambahkan dulu node Output kedua dari panel Palette, taruh di samping kanan node Kondisi.");
        return QStringLiteral("Langkah saat ini: tambahkan node Output di samping kanan node Kondisi.");
      },
      missingSecondOutput);

  // 9: the No output's payload.
  steps << makeStep(
      QStringLiteral("Klik 2x node Output tersebut dan ganti propertinya menjadi payload: nilai + ' Bilangan Ganjil'"),
      QStringLiteral("'nilai' adalah variabel hasil input. Spasi di dalam tanda kutip penting agar hasilnya "
                     "'11 Bilangan Ganjil', bukan '11Bilangan Ganjil'."),
      [](const Doc& d, const Ctx&) {
        // The No role depends on position, not on age. With the Condition at y 300, the Yes output
        // at y 450 and this output to the right at y 300, the roles are as intended. Dragged down
        // to y 400, this output becomes the nearest one below and takes the Yes role.
        const auto no = rightOutputOf(d);
        // The same pair of tests as in step 6: eq for the expression as a whole, then the raw text
        // for the space after the quote that eq cannot see.
        return no && eq(no->payload, kOddPayload) && hasLeadingSpaceBefore(no->payload, QStringLiteral("Bilangan Ganjil"));
      },
      [](A a, const FlowNode* n, const Edge*, const Doc& d, const Ctx&) -> Hint {
        if (a == A::nodeAdded) {
          if (n && !isOutputNode(*n)) return addWrongType(n, QStringLiteral("Output"));
          return QStringLiteral("Node Output kedua sudah ada — fokus: klik 2x node Output kanan lalu isi payload: "
                                "nilai + ' Bilangan Ganjil'.");
        }
        if (a == A::nodeSelected && n) {
          // Clicking the Yes output is not enough here; only the node that currently holds the No
          // role is passed over in silence.
          if (isId(rightOutputOf(d), n->id)) return std::nullopt;
          return QStringLiteral("Klik 2x node Output (cabang Tidak) lalu isi payload: nilai + ' Bilangan Ganjil'.");
        }
        return QStringLiteral("Fokus: klik 2x node Output kanan dan isi payload: nilai + ' Bilangan Ganjil'.");
      },
      missingRightOutput);

  // 10: open the Palette tab (Arrow Mode lives there).
  steps << makeStep(
      QStringLiteral("Klik panel Palette di sebelah kiri"), std::nullopt,
      [](const Doc&, const Ctx& c) { return c.paletteOpen; },
      [](A a, const FlowNode*, const Edge*, const Doc&, const Ctx&) -> Hint {
        // This step depends on the context alone, so a new node cannot advance it. The text says
        // so and then repeats the action that does.
        if (a == A::nodeAdded)
          return QStringLiteral("Node baru tidak diperlukan — dihapus. Klik panel Palette di sebelah kiri (ikon palet).");
        return QStringLiteral("Buka dulu panel Palette di sebelah kiri (ikon palet) — di sana ada Mode Panah.");
      },
      missingAny);

  // 11: Arrow Mode on.
  steps << makeStep(
      QStringLiteral("Klik mode Panah"), std::nullopt, [](const Doc&, const Ctx& c) { return c.connectMode; },
      [](A a, const FlowNode*, const Edge*, const Doc&, const Ctx& c) -> Hint {
        // A toggle event arrives for switching off as well as on, so the mode is read from the
        // context to tell the two apart. This text is for the learner who has just switched it
        // off.
        if (a == A::connectModeToggled && !c.connectMode)
          return QStringLiteral("Mode Panah belum aktif — klik sekali lagi sampai menyala.");
        if (a == A::nodeSelected) return QStringLiteral("Aktifkan dulu mode Panah di panel Palette (bagian Koneksi).");
        if (a == A::nodeAdded)
          return QStringLiteral("Node baru tidak diperlukan — dihapus. Klik mode Panah di panel Palette.");
        return QStringLiteral("Langkah saat ini: klik mode Panah di panel Palette.");
      },
      missingAny);

  // 12 to 15: the two arrows to Stop.
  steps << makeStep(
      QStringLiteral("Klik node Output dengan kondisi Ya"), std::nullopt,
      [](const Doc& d, const Ctx& c) { return c.connectMode && isId(belowOutputOf(d), pointed(c)); },
      [](A a, const FlowNode* n, const Edge*, const Doc& d, const Ctx& c) { return pickOutputHint(a, n, d, c, true); },
      missingAny);
  // Judged by the arrow in the document alone. Neither Arrow Mode nor the selection matters, so an
  // arrow that already exists satisfies the step.
  steps << makeStep(
      QStringLiteral("Klik node Stop"), std::nullopt,
      [](const Doc& d, const Ctx&) {
        // Both roles must be present before their ids are read. If the nodes are moved so that
        // another output becomes the Yes output, the arrow has to leave that one instead.
        const auto yes = belowOutputOf(d), stop = stopOf(d);
        return yes && stop && hasEdge(d, yes->id, stop->id);
      },
      [](A a, const FlowNode*, const Edge* e, const Doc& d, const Ctx&) { return linkStopHint(a, e, d, true); },
      missingAny);
  // Mirrors step 12 for the other branch: Arrow Mode must still be on, and the node pointed at
  // must be the one that rightOutputOf finds now.
  steps << makeStep(
      QStringLiteral("Klik node Output dengan kondisi Tidak"), std::nullopt,
      [](const Doc& d, const Ctx& c) { return c.connectMode && isId(rightOutputOf(d), pointed(c)); },
      [](A a, const FlowNode* n, const Edge*, const Doc& d, const Ctx& c) { return pickOutputHint(a, n, d, c, false); },
      missingAny);
  steps << makeStep(
      QStringLiteral("Klik node Stop"), std::nullopt,
      [](const Doc& d, const Ctx&) {
        // The mirror of step 13. It checks only the No output's arrow and does not look again at
        // the one from the Yes output.
        const auto no = rightOutputOf(d), stop = stopOf(d);
        return no && stop && hasEdge(d, no->id, stop->id);
      },
      [](A a, const FlowNode*, const Edge* e, const Doc& d, const Ctx&) { return linkStopHint(a, e, d, false); },
      missingAny);
  return steps;
}
