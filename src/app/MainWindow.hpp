// The main window, a frame: the editor in the middle, the left panel of the
// current write mode (template mode: the selectors and the template list;
// automatic mode: the selectors and the wizard buttons), the hidden find
// and replace bars, the tool bars and the four-panel status bar.
//
// Start-up opens the library archive, builds the catalogue, runs both
// selector cascades, loads the settings and starts the first untitled
// document; closing asks about unsaved changes, then writes the settings and
// the tool bar layout. The commands' handlers live in their own classes
// (document, editor, text commands); the windows opened from the menus are
// wired by ProgramWiring.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>

#include "core/archive/VyVP.hpp"
#include "core/compose/Catalogue.hpp"
#include "core/compose/WizardMemory.hpp"
#include "core/compose/WizardModel.hpp"
#include "core/settings/Settings.hpp"

class QAction;
class QActionGroup;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTextEdit;
class QToolBar;

namespace pelora {

class CommandTable;
class DocumentActions;
class EditActions;
class FindBar;
class FormatToolBar;
class ReplaceBar;
class RichEditor;
class SearchCommands;
class SelectorPanel;
class TemplateChooser;
class TextCommands;

enum class WriteMode { Automatic = 1, Template = 2 };

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // What the other windows use.
    VyVP& library() { return library_; }
    // False when the library could not be opened: the template mode, the
    // wizard, the writing tools and the daily tip are then switched off,
    // each with libraryHint() as its hint; typing and saving work as ever.
    bool libraryAvailable() const { return libraryProblem_.isEmpty(); }
    static QString libraryHint();
    // Switches a command that needs the library off, with the hint.
    void disableForMissingLibrary(QAction* action) const;
    const QString& appTitle() const { return appTitle_; }
    const std::string& dataFolder() const { return dataFolder_; }
    QTextEdit* editor() const;
    RichEditor* richEditor() const { return editor_; }
    WriteMode writeMode() const { return writeMode_; }
    bool autoLoadDayTip() const { return autoLoadDayTip_; }
    void setAutoLoadDayTip(bool on);
    // The settings kept between runs. The windows keep their own choices
    // here (the essay's target, the grid paper); they are written at close.
    Settings& settings() { return settings_; }
    const Catalogue& catalogue() const { return catalogue_; }
    WizardMemory& wizardMemory() { return wizard_; }
    const std::string& entryCategory() const { return entryCategory_; }
    void setStatusText(int panel, const QString& text);
    QString statusText(int panel) const;

    void startUntitled();
    int untitledCount() const;
    // Keeps recovery copies of the document in `folder` (at the interval
    // of the settings), and offers what a crash left there when the window
    // is first shown. The program turns this on; windows made in tests
    // keep no copies unless they ask.
    void keepRecoveryCopies(const std::string& folder);
    // The settings are written as soon as they change, not only at close.
    void saveSettingsIfChanged();
    DocumentActions* documents() const { return documents_; }

    // The write-mode switch (电脑自动, 作文模板).
    void switchWriteMode(WriteMode mode);

    void fillTemplateList();
    void forgetWizardChoices();

    // Panels and controls, for the windows built on this one and for tests.
    SelectorPanel* templatePanel() const { return templatePanel_; }
    SelectorPanel* wizardPanel() const { return wizardPanel_; }
    QListWidget* templateList() const { return templateList_; }
    QWidget* findPanel() const { return findPanel_; }
    QWidget* replacePanel() const { return replacePanel_; }
    QPushButton* startWizardButton() const { return startWizardButton_; }
    QPushButton* middleButton() const { return middleButton_; }
    QPushButton* openingClosingButton() const { return openingClosingButton_; }
    QToolBar* commonBar() const { return commonBar_; }
    FormatToolBar* formatBar() const { return formatBar_; }
    QToolBar* writeModeBar() const { return writeModeBar_; }
    QToolBar* toolsBar() const { return toolsBar_; }

    // The command table and the editor's commands.
    CommandTable* commands() const { return commands_; }
    SearchCommands* searchCommands() const { return search_; }
    // The bars are made when first needed.
    FindBar* findBar() const;
    ReplaceBar* replaceBar() const;
    TemplateChooser* templateChooser() const { return templates_; }
    TextCommands* textCommands() const { return textCommands_; }
    QMenu* editorMenu() const { return editorMenu_; }
    QMenu* textBoxMenu() const { return textBoxMenu_; }
    void showAbout();

signals:
    // A row of the template list was chosen (template mode fills the editor).
    void templateChosen(int row);
    // 开始自动写作文, 文章中段, 文章开头与结尾 were pressed.
    void wizardRequested(WizardMode mode);
    // Runs once, after the window was first shown and has reached the
    // screen (daily tip); the document named on the command line opens after
    // it.
    void firstShown();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildBars();
    void buildPanels();
    void buildStatusBar();
    void openLibrary();
    void disableLibraryControls();
    // The one message about the library, over the window once it is shown.
    void reportLibraryProblem();
    // 恢复文档, when a crash left documents behind.
    void offerRecovery();
    void loadSettings();
    void saveSettings();
    void applyWriteMode();
    void restoreToolbarLayout();
    bool restoreWindowGeometry();
    void updateTitle();
    void saveToolbarLayout();
    // A damaged bar layout file is moved aside once and the defaults kept.
    void keepDamagedToolbarLayout();
    // One status bar message naming the files that were moved aside, shown
    // at the first show until the pupil starts to write.
    void reportDamagedFiles();
    void focusEditor();
    bool askSaveChanges();

    // MainWindowCommands.cpp: the editor's command groups and the
    // right-button menus.
    void setupEditorCommands();

    VyVP library_;
    Catalogue catalogue_;
    WizardMemory wizard_;
    SettingsFile settingsFile_;
    Settings settings_;
    // What the settings file holds, as far as this run knows.
    Settings savedSettings_;
    WriteMode writeMode_ = WriteMode::Automatic;
    bool autoLoadDayTip_ = true;
    DocumentActions* documents_ = nullptr;
    bool firstShowDone_ = false;
    bool closed_ = false;
    std::string entryCategory_;
    QString appTitle_;
    std::string dataFolder_;
    // The library's error at start-up, empty when it opened.
    QString libraryProblem_;

    QToolBar* commonBar_ = nullptr;
    FormatToolBar* formatBar_ = nullptr;
    QToolBar* writeModeBar_ = nullptr;
    QToolBar* toolsBar_ = nullptr;
    QActionGroup* writeModeGroup_ = nullptr;
    QWidget* findPanel_ = nullptr;
    QWidget* replacePanel_ = nullptr;
    SelectorPanel* templatePanel_ = nullptr;
    SelectorPanel* wizardPanel_ = nullptr;
    QListWidget* templateList_ = nullptr;
    QPushButton* startWizardButton_ = nullptr;
    QPushButton* middleButton_ = nullptr;
    QPushButton* openingClosingButton_ = nullptr;
    RichEditor* editor_ = nullptr;
    CommandTable* commands_ = nullptr;
    EditActions* editActions_ = nullptr;
    SearchCommands* search_ = nullptr;
    TemplateChooser* templates_ = nullptr;
    TextCommands* textCommands_ = nullptr;
    QMenu* editorMenu_ = nullptr;
    QMenu* textBoxMenu_ = nullptr;
    std::array<QLabel*, 4> statusPanels_{};
    // Files of this run's start that were damaged and moved aside.
    QStringList damagedCopies_;
};

} // namespace pelora
