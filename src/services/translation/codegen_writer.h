#pragma once
// The generator's state for one call of generateCode. Internal to the
// translation engine; the chart's analysis is in codegen_analysis.cpp, the
// parts in codegen_walk.cpp (walk, control structures), codegen_statements.cpp
// (statements and expressions), codegen_dispatch.cpp (the dispatch-loop form)
// and codegen_frames.cpp.

#include "services/translation/codegen_analysis.h"
#include "services/translation/codegen_graph.h"
#include "services/translation/codegen_syntax.h"
#include "services/translation/codegen_text.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace codegen {

// A loop being written: reaching `continueTarget` again means "next pass".
struct LoopFrame {
  qint64 continueTarget = -1;
};

class CodeWriter {
 public:
  CodeWriter(const ChartAnalysis& chart, TargetLang lang);
  QString generate();

  ValueKind kindOf(const QString& expression) const;

 private:
  friend class DispatchWriter;

  // ---- the walk (codegen_walk.cpp) -----------------------------------------
  // Can `from`, a successor of `target`, lead back to it without passing a
  // node on the path?
  bool cycleBackOffPath(qint64 from, qint64 target) const;
  bool isOnPath(qint64 id) const;
  void setOnPath(qint64 id, bool on);
  BoolTargets boolTargets(qint64 decisionId) const { return chart.boolTargets(decisionId); }
  bool isTwoWay(qint64 decisionId, const QString& content) const { return chart.isTwoWay(decisionId, content); }

  bool genFrom(qint64 id, int depth);              // true when the code can run past its end
  bool genNode(const CgNode& node, int depth);
  bool genNext(const CgNode& node, int depth);
  bool genRegisteredDoWhile(const CgNode& start, const DoWhileLoop& loop, int depth);
  bool genGenericLoop(const CgNode& head, int depth);
  bool genDecision(const CgNode& node, int depth);
  bool genTwoWay(const CgNode& node, const QString& cond, qint64 thenId, qint64 elseId, int depth);
  bool genMultiWay(const CgNode& node, const QString& content, const QString& cond, int depth);
  bool genLoop(const CgNode& node, const QString& cond, qint64 bodyId, qint64 exitId, bool negate, int depth);
  struct ForLoop { QString var; qint64 initId = -1; qint64 incrId = -1; };
  std::optional<ForLoop> detectForLoopFrom(qint64 decisionId, qint64 bodyId) const;
  QString negated(const QString& cond) const;
  QString lineComment(const QString& text) const;
  void writeStop(int depth);
  void writeExit(int depth);
  bool budgetExceeded();

  // Scoped declarations: a block's changes are undone at its end, newest
  // first, so the table is again what it was before the block.
  struct DeclState { qsizetype changes = 0; };
  DeclState saveDecls() const { return {declChanges.size()}; }
  void restoreDecls(const DeclState& s);
  void setDeclaredType(const QString& name, const QString& type);   // scoped and whole-program tables
  void clearDecls();

  // ---- statements (codegen_statements.cpp) -------------------------------
  void writeProcess(const CgNode& node, int depth);
  void writePreparation(const CgNode& node, int depth);
  void writeInputOutput(const CgNode& node, int depth);
  void writeInput(const CgNode& node, int depth);
  void writeOutput(const CgNode& node, int depth);
  void writeDeclarationStatements(const QList<StatementReading>& statements, int depth);
  void declareOrAssign(const QString& name, const QString& value, bool declare, int depth,
                       const QString& writtenType = {});
  // A declaration made here: the name's type and kind from the value (or
  // the type the learner wrote).
  void enterDeclared(const QString& name, const QString& value, ValueKind k, const QString& writtenType = {});
  // A variable's type comes from every value it receives: a whole number
  // first and a real later make it a real.
  void noteAssigned(const QString& name, ValueKind kind);
  ValueKind widened(const QString& name, ValueKind kind) const;
  QString declarationType(const QString& name, const QString& value, ValueKind kind, const QString& writtenType) const;
  bool isDeclared(const QString& name) const;
  QString declaredTypeFor(const QString& value, ValueKind kind, const QString& writtenType) const;
  QString valueExpr(const QString& value, bool forOutput = false) const;
  QString plainStatement(const QString& statement) const;
  void noteUses(const QString& text) const;
  QString conditionText(const QString& content) const;
  QString arithmeticExpr(const QString& text) const;
  QString stringifyConcat(const QString& expression) const;
  QString textConcat(const QString& expression) const;
  QString printStatement(const QString& expression, const QString& sourceText) const;
  QString cPrintf(const QString& expression) const;
  void cFormat(const QString& expression, QString* format, QStringList* args) const;
  void writeCText(const QString& name, const QString& value, bool declare, int depth);
  QString readStatement(const QString& var, bool numeric, bool integer, const QString& prompt, int depth);
  void noteRead(const QString& var, bool declared, ValueKind kind, const QString& type);
  bool isKnownVariable(const QString& name) const;
  ValueKind varKind(const QString& name) const;

  // ---- output ----------------------------------------------------------------
  void line(int depth, const QString& text);
  bool noStatementSince(qsizetype mark) const;
  // A one-line form of the syntax table, filled (nothing while muted).
  void lineForm(int depth, const char* form, std::initializer_list<QString> values = {});
  // A form of the syntax table at this depth (nothing for a null form).
  void writeForm(int depth, const char* form, std::initializer_list<QString> values = {});
  QString indent(int depth) const;
  QString quoteText(const QString& text) const;   // a text literal of the language

  // ---- dispatch form (codegen_dispatch.cpp) -------------------------------
  void writeDispatch(int depth, const QString& reason);
  void writeDispatchCase(const CgNode& node, int depth);
  void writeChain(const QList<QPair<QString, qint64>>& arms, qint64 otherwise, int depth);
  QString nodeAssign(qint64 id) const;

  // ---- frames (codegen_frames.cpp) ---------------------------------------
  void resetWalk();
  bool runWalk();
  QString hoistedTypeText(ValueKind kind) const;
  QString frame(const QString& body, bool fallsThrough) const;
  QString hoistedDeclarations(int depth) const;
  QString declarationLine(const QString& name, ValueKind kind) const;

 public:
  // The chart's analysis (the same for every language), and the names the
  // walk reads it by.
  const ChartAnalysis& chart;
  TargetLang lang;
  const LangSyntax& syntax;   // the language's row of the syntax table
  const QHash<qint64, const CgNode*>& nodeById;
  const CgNode* const start;
  const QStringList& inputKeys;
  const QStringList& coerceInputs;
  const QSet<QString>& integerInputs;
  const bool usesMath;
  const bool hasInputNode;

  QHash<qint64, DoWhileLoop> doWhileByStart;  // the chart's do-while loops, taken out while one is written

  // Declared variables in scope: name to the type text of the language.
  QHash<QString, QString> declTypes;
  struct DeclChange { QString name; std::optional<QString> before; };
  QList<DeclChange> declChanges;        // since the walk began, for restoreDecls
  QHash<QString, ValueKind> kinds;      // every variable seen, by kind
  QHash<QString, ValueKind> widest;     // the widest kind each variable receives, kept from the first walk
  QSet<QString> hoisted;                // declared before the body instead of in place
  QStringList hoistedOrder;
  QSet<QString> nestedDeclarations;     // first declared inside a block
  mutable QSet<QString> usedOutOfScope; // read where no declaration of theirs is in scope
  QStringList allDeclOrder;             // every declaration, never scoped (Pascal's var block)
  QHash<QString, QString> allDeclTypes;

  // Walk state.
  QString out;
  QList<bool> path;          // by node index: on the path from Start to the node being written
  // Scratch of cycleBackOffPath, kept between calls: a node is seen in the
  // current search when its mark is the search's number.
  mutable QList<int> searchStack;
  mutable QList<quint32> seenMark;
  mutable quint32 searchNumber = 0;
  QList<LoopFrame> loops;
  int baseDepth = 0;
  int blockDepth = 0;       // nesting of blocks below the body
  bool faithful = true;     // false: the structure found does not behave like the chart
  bool overBudget = false;
  int visits = 0;
  bool usesCConcat = false;   // C: the scratch array of text joins
  bool usesPromptHelper = false;
  bool usesFloatText = false;
  bool dispatchForm = false;
  // A muted walk writes nothing: it only finds whether the nested form
  // works and learns the kinds exactly as the written walk would.
  bool muted = false;
  // False in the muted walk: its declaration tables are thrown away, so the
  // declared types are not worked out and the whole-program list is not kept;
  // only which names are declared where matters there.
  bool typesKept = true;
};

}  // namespace codegen
