// The Dart compiler: syntax trees of a package's files -> executable nodes.
// The passes in order (core library, the files, imports, classes, bodies),
// then the calls of known functions checked against their parameters.

#include "services/runners/dart/dart_compile_p.h"

namespace dartrun::compiler {

// Passes run over all libraries in turn, so a later pass can rely on what an earlier one recorded
// for another file. Before source is compiled or an error reported here, lib_ and u_ are pointed
// at the library concerned. The entry function is returned and not called, yet Dart code may
// already run here, as enum constants are constructed.
FuncCode* Compiler::run(const QList<std::pair<QString, QString>>& files, const QString& entryPath,
                        const QString& entryName) {
  // The core library is left out of byPath, so the entry lookup below cannot pick it.
  core_ = addLibrary(QStringLiteral("dart:core"), QString::fromUtf8(coreLibrarySource()), true);
  QHash<QString, Library*> byPath;
  for (const auto& f : files) {
    Library* lib = addLibrary(f.first, f.second, false);
    // A path given twice keeps its last library in this table.
    byPath.insert(f.first, lib);
  }
  // Syntax errors stop the run before anything executes.
  for (auto& lib : libs_) {
    for (const SyntaxDiagnostic& d : lib->unit->diagnostics()) {
      if (d.severity != Severity::Error) continue;
      lib_ = lib.get();
      u_ = lib->unit;
      QString where = QStringLiteral(" (baris ") + QString::number(u_->lineOf(d.offset));
      if (lib->path != in_.mainPath) where += QStringLiteral(" di ") + lib->path;
      compileError(d.message + where + u')');
    }
  }
  for (auto& lib : libs_) declareTop(lib.get());
  for (auto& lib : libs_) resolveImports(lib.get(), byPath);
  // One set serves the whole program, so the record of finished classes spans libraries.
  std::unordered_set<ClassInfo*> done;
  for (auto& lib : libs_) {
    for (auto& p : lib->classDecls) buildClass(lib.get(), p.second, done);
    for (auto& p : lib->mixinDecls) buildClass(lib.get(), p.second, done);
    for (auto& p : lib->enumDecls) buildClass(lib.get(), p.second, done);
  }
  for (auto& lib : libs_) {
    lib_ = lib.get();
    u_ = lib->unit;
    for (auto& [ex, ci] : lib->extDecls) {
      addMembers(lib.get(), ci, ex->members, false);
      const TypeRef on = typeRef(ex->onType);
      in_.extensions.emplace_back(on.name, ci);
      // The address of the member inside ci->members is kept, so those members must not be erased
      // or moved afterwards.
      for (auto& [s, m] : ci->members) in_.extensionMembers[s].emplace_back(on.name, &m);
    }
  }
  // The size is read again on each turn, so functions queued while another body is compiled are
  // reached as well.
  for (std::size_t i = 0; i < pending_.size(); ++i) compilePending(pending_[i]);
  // Compiling bodies is what records the calls, hence the place after the loop.
  checkCalls();
  // Enum constants are made before main runs.
  for (auto& lib : libs_) {
    lib_ = lib.get();
    u_ = lib->unit;
    for (auto& [ed, ci] : lib->enumDecls) {
      int index = 0;
      for (const EnumConstant* k : ed->constants) {
        // The constant's arguments get a function context of their own, with no class and no
        // `this`. ctx.cells then gives the size of the frame they are evaluated in.
        FnCtx ctx;
        ctx.blocks.emplace_back();
        fn_ = &ctx;
        cls_ = nullptr;
        hasThis_ = false;
        ArgList a = args(k->arguments);
        fn_ = nullptr;
        auto* inst = new Instance(ci, static_cast<std::size_t>(ci->fieldCount));
        Value obj = makeValue(inst);
        // Fields 0 and 1 hold index and name, set before the constructor runs. In `enum E { a, b
        // }`, b gets 1 and "b".
        inst->fields[0] = Value::integer(index);
        inst->fields[1] = str(nameOf(k->name));
        Args ev;
        Frame* f = newFrame(static_cast<std::size_t>(ctx.cells));
        // Holds a reference to the frame while the arguments are evaluated.
        Value hold(f);
        Ctx c{in_, f};
        a.eval(c, ev);
        // Key 0 stands for the unnamed constructor; when no constructor is found, runCtor gets
        // nullptr.
        auto ctorIt = ci->ctors.find(k->constructorName ? sym(k->constructorName) : 0);
        if (ctorIt != ci->ctors.end()) in_.runCtor(ci, ctorIt->second, inst, ev);
        else in_.runCtor(ci, nullptr, inst, ev);
        // The same object goes into the static slot and into enumValues, so `E.a` and the first of
        // `E.values` are identical.
        in_.globals[static_cast<std::size_t>(ci->statics[sym(k->name)].staticSlot)] = obj;
        ci->enumValues.push_back(obj);
        ++index;
      }
    }
  }
  Library* entry = byPath.value(entryPath, nullptr);
  if (!entry) compileError(QStringLiteral("File '") + entryPath + QStringLiteral("' tidak ditemukan di file proyek."));
  auto it = entry->top.find(intern(entryName));
  // A top-level declaration of another kind with this name is refused too.
  if (it == entry->top.end() || it->second.kind != TopDecl::Fn)
    compileError(QStringLiteral("Tidak ada fungsi ") + entryName + QStringLiteral("() di ") + entryPath + u'.');
  return it->second.fn;
}

// Calls of known functions are checked once every function has its
// parameters, as the Dart compiler checks them.
void Compiler::checkCalls() {
  for (const CallCheck& k : callChecks_) {
    lib_ = k.lib;
    u_ = k.lib->unit;
    const FuncCode* fn = k.fn;
    // For `f(int a, [int b])` the limits are 1 and 2: `f()` has too few arguments and `f(1, 2, 3)`
    // too many.
    if (static_cast<int>(k.positional) > fn->positionalCount)
      errorAt(k.at, QStringLiteral("Too many positional arguments: ") + QString::number(fn->positionalCount) +
                        QStringLiteral(" allowed, but ") + QString::number(k.positional) + QStringLiteral(" found."));
    if (static_cast<int>(k.positional) < fn->requiredPositional)
      errorAt(k.at, QStringLiteral("Too few positional arguments: ") + QString::number(fn->requiredPositional) +
                        QStringLiteral(" required, ") + QString::number(k.positional) + QStringLiteral(" given."));
    for (Sym n : k.named) {
      bool known = false;
      for (const ParamInfo& p : fn->params)
        if (p.named && p.name == n) known = true;
      if (!known) errorAt(k.at, QStringLiteral("No named parameter with the name '") + symName(n) + QStringLiteral("'."));
    }
    // The reverse test: a required named parameter must appear among the names given.
    for (const ParamInfo& p : fn->params)
      if (p.named && p.required && std::find(k.named.begin(), k.named.end(), p.name) == k.named.end())
        errorAt(k.at, QStringLiteral("The named parameter '") + symName(p.name) +
                          QStringLiteral("' is required, but there's no corresponding argument."));
  }
}

}  // namespace dartrun::compiler

namespace dartrun {

FuncCode* compileProgram(Interp& in, const QList<std::pair<QString, QString>>& files, const QString& entryPath,
                         const QString& entryFunction) {
  // The compiler lives for this call, while the nodes it makes are created through the
  // interpreter.
  compiler::Compiler c(in);
  return c.run(files, entryPath, entryFunction);
}

}  // namespace dartrun
