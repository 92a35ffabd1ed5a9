// The screens of this area open from the running application's home screen.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/flowchart_app.h"
#include "controllers/desktop/workbench_controller.h"
#include "controllers/native_file_dialog.h"
#include "models/flowchart_model.h"
#include "pages/desktop/desktop_flowchart_page.h"
#include "pages/file_viewer_pages.h"
#include "pages/flowchart_animation_page.h"
#include "pages/home_page.h"
#include "pages/video_library_panel.h"
#include "platform_fakes.h"
#include "services/core/preferences.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "support/test_env.h"

namespace {

// Answers a file dialog without showing one. The callback runs inside open(), so the result of
// triggering an action can be checked on the next line. An empty answer stands for a cancelled
// dialog, and save() always reports that.
struct AnswerWith : FileDialogBackend {
  std::optional<QString> answer;
  QString prompt;
  void save(const QString&, const QString&, Done done) override { done(std::nullopt); }
  void open(const QString& p, const QString&, Done done) override {
    prompt = p;
    done(answer);
  }
};

}  // namespace

TEST(HomeOpeners, AnimationVideosAndFiles) {
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  prefs->setString("quiz_endpoint_v1", "http://127.0.0.1:9");  // nothing listens there
  Preferences::setShared(prefs.get());
  PlatformFakes fakes;
  AnswerWith dialogs;
  NativeFileDialog::setBackend(&dialogs);
  auto dir = qvtest::makeTempDir();
  {
    // The inner block destroys the application, its window and the scope before the dialog backend
    // and the shared preferences are reset below, so nothing in them outlives what it uses.
    AppScope scope(*prefs);
    scope.setSystemLocale({"id", "ID"});
    scope.setReduceMotion(true);
    QMainWindow window;
    window.resize(900, 650);
    FlowchartApp app(&window, scope);
    app.router().setTransitionMs(0);
    Router& router = app.router();
    router.pushNamed("/home");
    auto* home = qobject_cast<ResponsiveHomePage*>(router.currentScreen());
    ASSERT_TRUE(home);
    // The workbench's menus keep them within reach.
    auto* page = home->findChild<DesktopFlowchartPage*>();
    ASSERT_TRUE(page);
    // Finds the actions by object name, so renaming one in the page breaks this test even if the
    // menu text stays the same.
    auto button = [&](const char* name) { return page->findChild<QAction*>(name); };
    ASSERT_TRUE(button("openAnimation") && button("openVideos") && button("openFile") && button("openProjectEditor"));

    button("openProjectEditor")->trigger();
    EXPECT_EQ(router.currentRoute(), "/project-editor-new");
    // Each opened screen is popped again, because the later checks expect the home screen to be
    // the current one.
    ASSERT_TRUE(router.pop());

    button("openVideos")->trigger();
    EXPECT_TRUE(qobject_cast<VideoLibraryPage*>(router.currentScreen()));
    ASSERT_TRUE(router.pop());

    dialogs.answer = dir->path() + "/catatan.txt";
    // Creates an empty file so that the chosen path exists. Its .txt ending goes with the text
    // kind expected below.
    QFile(*dialogs.answer).open(QIODevice::WriteOnly);
    button("openFile")->trigger();
    // The prompt is Indonesian because the scope's system locale was set to id_ID.
    EXPECT_EQ(dialogs.prompt, "Buka Berkas");
    auto* viewer = qobject_cast<ExternalFileViewerPage*>(router.currentScreen());
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->kind(), ExternalFileViewerPage::Kind::text);
    ASSERT_TRUE(router.pop());
    dialogs.answer.reset();  // cancelled: nothing opens
    button("openFile")->trigger();
    EXPECT_EQ(router.currentScreen(), home);

    button("openAnimation")->trigger();
    EXPECT_EQ(router.currentRoute(), "/animation");
    auto* animation = qobject_cast<FlowchartAnimationPage*>(router.currentScreen());
    ASSERT_TRUE(animation);
    // Skipped, it comes back to the same workbench with its chart, not a new one.
    page->controller().model().addNode(FlowNode(77, QPointF(300, 300), "Mine", 0xFF64B5F6, FlowNodeShape::rectangle));
    auto* skip = animation->findChild<QToolButton*>("skipButton");
    ASSERT_TRUE(skip);
    skip->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return router.currentScreen() == home; }, 3000));
    // A depth of 1 means that leaving the animation went back to the existing home screen and did
    // not stack another one on top.
    EXPECT_EQ(router.depth(), 1);
    EXPECT_EQ(home->findChild<DesktopFlowchartPage*>(), page);
    EXPECT_TRUE(page->controller().model().findNode(77));
  }
  NativeFileDialog::setBackend(nullptr);
  Preferences::setShared(nullptr);
}
