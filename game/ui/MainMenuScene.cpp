/*
 * Builds the main menu: the title, the main button column with its corner buttons, and the hidden
 * panels for a new or stored game, the language, messages and quitting. The panel functions create
 * their objects through one Ui helper, store pointers to them in the MenuController and connect
 * clicks to its methods, so after the build the controller does the switching. Captions with a
 * string key are queued in extraCaptions instead of getting their text here. The order counts: the
 * controller must exist before the panels, and MainPanel must have stored its buttons before they
 * are wired and selected.
 */
#include "game/ui/MainMenuScene.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Clips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/input/ButtonExtra.h"
#include "game/setup/GameManagerBuilder.h"
#include "game/ui/MenuController.h"
#include "game/ui/SceneLoaderScreen.h"
#include "game/uikit/PhonePlace.h"
#include "game/uikit/SaveNotice.h"
#include "game/uikit/ThumbSize.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

/// The rim of the menu buttons' cream captions, a little lighter than the other screens' rim.
constexpr Color kCaptionRim{0.23f, 0.14f, 0.07f, 0.85f};

// Flags and each language's own name for itself, in the order of MenuController::kLanguages.
constexpr const char* kFlagSprites[] = {"art/ui/flag_english", "art/ui/flag_french",  "art/ui/flag_german",
                                        "art/ui/flag_spanish", "art/ui/flag_italian", "art/ui/flag_portuguese",
                                        "art/ui/flag_dutch"};
// Read with the same index as kFlagSprites and kLanguages, so the three lists must keep one order
// and one length. LanguagesPanel runs to kLanguageCount, and a list left shorter than that would
// be read past its end.
constexpr const char* kNativeNames[] = {"English",  "Français",  "Deutsch",   "Español",
                                        "Italiano", "Português", "Nederlands"};
// The flags' one row on a phone: the first one's centre and the step between them.
constexpr float kPhoneFlagX0 = -870, kPhoneFlagStep = 290;

// Carries the scene and the menu so that the panel functions need not pass both to each helper. It
// holds plain references and lives only while the scene is being built, so click listeners must
// capture the menu or a component, not this object.
class Ui {
public:
    Ui(engine::Scene& scene, MenuController& menu) : scene_(scene), menu_(menu) {}

    // The anchors come before position and size here but last in UiElement's braces. Position and
    // size are both Vector2, so swapping them would still compile.
    GameObject& Node(const std::string& name, GameObject& parent, Anchors a, Vector2 pos, Vector2 size) {
        return UiElement(scene_, name, parent, {pos, size, a});
    }
    /// A picture that pointer hits pass through.
    engine::Image& Picture(const std::string& name, GameObject& parent, const char* sprite, Anchors a, Vector2 pos,
                           Vector2 size) {
        return AddImage(Node(name, parent, a, pos, size), sprite, true, Hits::PassThrough);
    }
    // Sets no text: the caller fills it in, or uses Caption to have it follow the language.
    engine::Text& Label(const std::string& name, GameObject& parent, Anchors a, Vector2 pos, Vector2 size, int fontSize,
                        Color color = Palette::kInk) {
        return AddLabel(scene_, name, parent, {pos, size, a}, {.size = fontSize, .color = color});
    }
    /// A label whose text LayoutUI takes from the string table.
    engine::Text& Caption(const std::string& name, GameObject& parent, Anchors a, Vector2 pos, Vector2 size,
                          int fontSize, const char* key, Color color = Palette::kInk) {
        // The text stays unset here. Queuing the label with its key is what gets it filled, and
        // filled again in another language, so a label made without this step needs its text from
        // elsewhere.
        engine::Text& t = Label(name, parent, a, pos, size, fontSize, color);
        menu_.extraCaptions.emplace_back(&t, key);
        return t;
    }
    // Makes a button that already plays the confirm sound; callers add their own action as a
    // further listener. The caption argument is an output: pass the address of a pointer to get a
    // caption label and have it stored there, or nullptr for a button without one.
    engine::Button& Button(const std::string& name, GameObject& parent, Anchors a, Vector2 pos, Vector2 size,
                           engine::Text** caption, const char* sprite = "art/ui/button") {
        GameObject& go = Node(name, parent, a, pos, size);
        // Compared as a std::string because equal literals need not share an address. The standard
        // sprite gets AddButton's look; another sprite gets the tinted square face.
        engine::Button& b = std::string(sprite) == "art/ui/button" ? AddButton(go, false) : SquareButton(go, sprite);
        go.AddComponent<ButtonExtra>();
        // The manager and the clip are looked up at the click, not at build time, so the listener
        // holds no pointer that could go stale. If the clip, the manager or its second audio
        // source is missing, the click is silent but the button's other listeners are unaffected.
        b.onClick.AddListener([] {
            GameManager* gm = GameManager::instance;
            if (const auto* clip = engine::Clips::Find("menu_confirm"); clip && gm && gm->secondaryAudio)
                gm->secondaryAudio->PlayOneShot(*clip);
        });
        // The label stretches with the button, less 40 units across and 16 down, and its font is
        // 0.42 of the height, cut to a whole number: a button 110 high gives 46.2, so size 46, and
        // one 88 high gives 36.96, so size 36.
        if (caption)
            *caption = &AddLabel(scene_, name + "Text", go, {{0, 4}, {-40, -16}, kStretch},
                                 {.size = static_cast<int>(size.y * 0.42f),
                                  .color = Palette::kCream,
                                  .bold = true,
                                  .outline = true,
                                  .effect = kCaptionRim});
        return b;
    }
    /// A square icon button (achievements, leaderboards).
    engine::Button& IconButton(const std::string& name, GameObject& parent, Vector2 pos, const char* icon) {
        // Passes no caption pointer, so the picture is the button's only content. The picture lets
        // hits through, which keeps its middle part clickable.
        engine::Button& b = Button(name, parent, kCentre, pos, {150, 150}, nullptr, "art/ui/button_small");
        Picture("Icon", b.gameObject(), icon, kCentre, {0, 4}, {96, 96});
        return b;
    }
    /// A cream panel with a title line at its top.
    /// Panels sit below the title badge.
    GameObject& Panel(const std::string& name, GameObject& parent, Vector2 size, const char* titleKey) {
        // The title label is queued under titleKey and is 120 units narrower than the panel, so a
        // 900 wide panel leaves it 780. LanguagesPanel repeats the -190 offset in its phone
        // placement; change the two together.
        GameObject& panel = Node(name, parent, kCentre, {0, -190}, size);
        AddImage(panel, "art/ui/panel", false);
        Caption(name + "Title", panel, AnchorAt(0.5f, 1), {0, -80}, {size.x - 120, 90}, 60, titleKey).bold = true;
        return panel;
    }
    engine::Scene& scene() { return scene_; }
    MenuController& menu() { return menu_; }

private:
    /// The square buttons have no glowing twin: the one under the keys or the pointer
    /// stands out by being the only one at full brightness.
    static engine::Button& SquareButton(GameObject& go, const char* sprite) {
        // The face must be the button's targetGraphic, since the state colours below are applied
        // to that image. Normal is 0.8 grey, selected and highlighted are full white, and pressed
        // drops to 0.68, darker than at rest.
        engine::Image& face = AddImage(go, sprite, false);
        auto& b = go.AddComponent<engine::Button>();
        b.targetGraphic = &face;
        b.colors.normalColor = {0.8f, 0.8f, 0.8f, 1};
        b.colors.highlightedColor = b.colors.selectedColor = Color::white();
        b.colors.pressedColor = {0.68f, 0.68f, 0.68f, 1};
        return b;
    }

    engine::Scene& scene_;
    MenuController& menu_;
};

// Replaces all four neighbours at once and switches the control to explicit navigation. A null
// means no neighbour on that side. A single direction set by hand must therefore come after the
// Link or Column call for the same control, or it is overwritten.
void Link(engine::Selectable& from, engine::Selectable* up, engine::Selectable* down, engine::Selectable* left,
          engine::Selectable* right) {
    from.navigation.mode = engine::Navigation::Mode::Explicit;
    from.navigation.selectOnUp = up;
    from.navigation.selectOnDown = down;
    from.navigation.selectOnLeft = left;
    from.navigation.selectOnRight = right;
}

/// Vertical chain of buttons, top to bottom.
void Column(std::initializer_list<engine::Button*> buttons) {
    // Copied to a vector for access by index. For three buttons the first gets no up and the
    // second as down, the middle one gets both, and the last gets no down: the chain does not wrap
    // round. Left and right are cleared for each.
    const std::vector<engine::Button*> list(buttons);
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::Button* up = i > 0 ? list[i - 1] : nullptr;
        engine::Button* down = i + 1 < list.size() ? list[i + 1] : nullptr;
        Link(*list[i], up, down, nullptr, nullptr);
    }
}

// The name is set directly, without a string key, so a change of language leaves it alone. The
// badge lets pointer hits through to whatever lies beneath it.
void Title(Ui& ui, GameObject& safe, MenuController& menu) {
    GameObject& title = ui.Node("Title", safe, AnchorAt(0.5f, 1), {0, -185}, {1050, 350});
    AddImage(title, "art/ui/title_badge", true, Hits::PassThrough);
    engine::Text& name = ui.Label("TitleText", title, kCentre, {0, 6}, {540, 150}, 100);
    name.text = "Coop Shot";  // the game's name reads the same in every language
    name.bold = true;
    // On a phone the buttons below have grown to a thumb's size: the badge gives them room.
    PhonePlace::AddTo(title, {{0, -165}, {1050, 350}, 0.85f});
    menu.title = &title;
}

// Fills the safe area with the main panel and leaves it active, unlike the other panels, which end
// by hiding themselves. It also stores the pointers that WirePanelOpeners and the event system
// setup rely on.
void MainPanel(Ui& ui, GameObject& safe, MenuController& menu) {
    GameObject& panel = UiFill(ui.scene(), "MainMenuPanel", safe);
    menu.mainmenuPanel = &panel;

    GameObject& column = ui.Node("Buttons", panel, kCentre, {0, -100}, {600, 500});
    auto& layout = column.AddComponent<engine::LayoutGroup>();
    // With the two-player button the column has five buttons: a little slimmer, so it fits.
    const bool twoPlayers = GameConfig::ShowMultiplayer();
    // Four buttons need 124 + 3 x 98 + 3 x 18 = 472 units of height. A fifth at those sizes would
    // bring that to 588; the slimmer sizes and gaps keep it to 112 + 4 x 88 + 4 x 12 = 512.
    layout.spacing = twoPlayers ? 12.0f : 18.0f;
    const Vector2 big{580, twoPlayers ? 112.0f : 124.0f}, small{520, twoPlayers ? 88.0f : 98.0f};
    engine::Button& play = ui.Button("SinglePlayerButton", column, kCentre, {}, big, &menu.singleplayerButtonLabel);
    // Created whether or not two-player is offered, so the menu's pointers to it are valid in both
    // cases. Here the setting changes only the sizes and the key chain below; the object itself is
    // not hidden.
    engine::Button& match = ui.Button("MultiplayerButton", column, kCentre, {}, small, &menu.multiplayerButtonLabel);
    engine::Button& bonus = ui.Button("BonusButton", column, kCentre, {}, small, &menu.bonusGameButtonLabel);
    engine::Text* settingsLabel = nullptr;
    engine::Text* creditsLabel = nullptr;
    engine::Button& settings = ui.Button("SettingsButton", column, kCentre, {}, small, &settingsLabel);
    engine::Button& credits = ui.Button("CreditsButton", column, kCentre, {}, small, &creditsLabel);
    // These labels are queued by hand because Button only returns its caption and knows no string
    // key. The play and bonus captions are not queued; the menu reaches them through its own label
    // pointers.
    menu.extraCaptions.emplace_back(settingsLabel, "main_settings");
    menu.extraCaptions.emplace_back(creditsLabel, "main_credits");
    menu.extraCaptions.emplace_back(menu.multiplayerButtonLabel, "main_multiplayer");
    menu.singlePlayerButton = &play;
    menu.multiplayerButton = &match.gameObject();
    play.onClick.AddListener([&menu] { menu.SinglePlayerButtonPressed(); });
    match.onClick.AddListener([&menu] { menu.LoadMultiPlayer(); });
    bonus.onClick.AddListener([&menu] { menu.LoadBonusGame(); });
    settings.onClick.AddListener([&menu] { menu.LoadSettings(); });
    credits.onClick.AddListener([&menu] { menu.LoadCredits(); });
    for (engine::Button* b : {&play, &match, &bonus, &settings, &credits}) ThumbSize::AddTo(b->gameObject());

    // Bottom corners: the services icons on the left, language and quit on the right.
    GameObject& icons = ui.Node("IconsRowGooglePlay", panel, AnchorAt(0, 0), {230, 120}, {340, 170});
    engine::Button& achievements = ui.IconButton("AchievementsButton", icons, {-85, 0}, "art/ui/icon_achievements");
    engine::Button& leaderboards = ui.IconButton("LeaderboardsButton", icons, {85, 0}, "art/ui/icon_leaderboards");
    achievements.onClick.AddListener([&menu] { menu.DisplayAchievements(); });
    leaderboards.onClick.AddListener([&menu] { menu.DisplayLeaderboards(); });
    menu.iconsRowGooglePlay = &icons;

    engine::Text* languageLabel = nullptr;
    engine::Button& language =
        ui.Button("LanguageButton", panel, AnchorAt(1, 0), {-560, 110}, {420, 110}, &languageLabel);
    // Moves the caption aside for the flag. On the 420 wide button the flag is centred at 80 and
    // 96 wide, so it ends at 128; the caption becomes 260 wide, centred at 270, and starts at 140.
    auto& languageLabelRt = *languageLabel->gameObject().GetComponent<engine::RectTransform>();
    languageLabelRt.anchoredPosition = {60, 4};
    languageLabelRt.sizeDelta = {-160, -16};
    menu.extraCaptions.emplace_back(languageLabel, "main_language");
    engine::Image& flag =
        ui.Picture("Flag", language.gameObject(), kFlagSprites[0], AnchorAt(0, 0.5f), {80, 4}, {96, 62});
    // Chooses the flag at each layout, so it follows a change of language. A missing game manager
    // or an unlisted language, for which the index is negative, falls back to the first flag
    // instead of reading before the array.
    menu.onLayout.AddListener([&flag] {
        const int i =
            GameManager::instance ? MenuController::LanguageIndex(GameManager::instance->language.current()) : 0;
        flag.sprite = engine::SpriteLibrary::Load(kFlagSprites[i < 0 ? 0 : i]);
    });
    engine::Text* quitLabel = nullptr;
    engine::Button& quit = ui.Button("QuitButton", panel, AnchorAt(1, 0), {-170, 110}, {300, 110}, &quitLabel);
    menu.extraCaptions.emplace_back(quitLabel, "main_quit");
    quit.onClick.AddListener([&menu] { menu.RequestQuit(); });
    menu.languageButton = &language;
    ThumbSize::AddTo(language.gameObject());
    ThumbSize::AddTo(quit.gameObject());

    // Without two-player the column skips that button, so the keys go straight from play to bonus
    // and cannot land on it.
    if (twoPlayers)
        Column({&play, &match, &bonus, &settings, &credits});
    else
        Column({&play, &bonus, &settings, &credits});
    // Must follow Column, which has just left the last button without a down neighbour. This joins
    // the column to the bottom row.
    credits.navigation.selectOnDown = &language;
    // The bottom row reads achievements, leaderboards, language, quit from left to right, with no
    // wrap at either end. Up from each of the four leads to credits, while down from credits goes
    // to language alone.
    Link(language, &credits, nullptr, &leaderboards, &quit);
    Link(quit, &credits, nullptr, &language, nullptr);
    Link(leaderboards, &credits, nullptr, &achievements, &language);
    Link(achievements, &credits, nullptr, nullptr, &leaderboards);
}

// Offers a new game, the stored one, or the way back. Its title shares the "main_play" key, while
// the three button captions are handed to the menu as pointers without a key.
void SaveLoadPanel(Ui& ui, GameObject& safe, MenuController& menu) {
    GameObject& panel = ui.Panel("SaveLoadPanel", safe, {900, 600}, "main_play");
    engine::Button& fresh = ui.Button("NewGameButton", panel, kCentre, {0, 80}, {560, 110}, &menu.newGameButtonLabel);
    engine::Button& load = ui.Button("LoadGameButton", panel, kCentre, {0, -50}, {560, 110}, &menu.loadGameButtonLabel);
    engine::Button& back =
        ui.Button("SaveLoadBackButton", panel, kCentre, {0, -190}, {400, 100}, &menu.saveLoadBackButtonLabel);
    // On a phone the three buttons, grown to a thumb's height, stand further apart.
    PhonePlace::AddTo(fresh.gameObject(), {{0, 95}, {560, 110}});
    // On a phone the steps between the buttons, 130 and 140 units on the normal layout, become 155
    // each.
    PhonePlace::AddTo(load.gameObject(), {{0, -60}, {560, 110}});
    PhonePlace::AddTo(back.gameObject(), {{0, -215}, {400, 100}});
    Column({&fresh, &load, &back});
    fresh.onClick.AddListener([&menu] { menu.NewGame(); });
    // Loading checks the stored progress: valid progress starts play, damaged progress says so.
    load.onClick.AddListener([&menu] {
        // The load comes first because the check that follows judges the progress it brought in.
        // Without a game manager the check is skipped.
        menu.LoadGame();
        if (GameManager::instance) GameManager::instance->GameDataLoadedCheck();
    });
    back.onClick.AddListener([&menu] { menu.BackButtonPressed(); });
    menu.newGameButton = &fresh;
    menu.saveLoadPanel = &panel;
    panel.SetActive(false);
}

// One button per language, with the flag over the name. The loop index ties everything together:
// button, flag, name and language code must share it, as must the slot in menu.languageButtons.
void LanguagesPanel(Ui& ui, GameObject& safe, MenuController& menu) {
    GameObject& panel = ui.Panel("LanguagesPanel", safe, {1320, 680}, "main_language");
    for (int i = 0; i < MenuController::kLanguageCount; ++i) {
        const bool top = i < 3;
        // Three buttons on top and the rest below, 290 units apart and both rows centred: the top
        // row stands at -290, 0 and 290, and with seven languages the lower one at -435, -145, 145
        // and 435.
        const float x = top ? -290.0f + 290.0f * static_cast<float>(i) : -435.0f + 290.0f * static_cast<float>(i - 3);
        const std::string lang = MenuController::kLanguages[static_cast<std::size_t>(i)];
        engine::Button& b = ui.Button("LanguageButton" + lang, panel, kCentre, {x, top ? 115.0f : -100.0f}, {250, 200},
                                      nullptr, "art/ui/button_small");
        ui.Picture("Flag", b.gameObject(), kFlagSprites[i], kCentre, {0, 24}, {160, 104});
        ui.Label("Name", b.gameObject(), kCentre, {0, -54}, {230, 40}, 27).text = kNativeNames[i];
        // Choosing a flag takes that language and goes back to the main panel in it.
        b.onClick.AddListener([&menu, lang] {
            // The code is captured by copy because the loop's string is gone by the time of a
            // click. The menu is captured by reference and has to outlive the button.
            menu.LanguageButtonPressed(lang);
            menu.BackButtonPressed();
        });
        b.navigation.mode = engine::Navigation::Mode::None;  // moves follow the language grid
        menu.languageButtons[static_cast<std::size_t>(i)] = &b;
        // On a phone, with the width to spare, the flags stand in one row over a thumb-sized Back.
        PhonePlace::AddTo(b.gameObject(), {{kPhoneFlagX0 + kPhoneFlagStep * static_cast<float>(i), 50}, {250, 200}});
    }
    // The panel widens to hold the single row. Seven flags at a step of 290 need 2030 units, plus
    // 120 makes 2150, so the edges lie at 1075 either side; the outer buttons, centred at 870 and
    // 250 wide, end at 995.
    PhonePlace::AddTo(panel, {{0, -190}, {kPhoneFlagStep * MenuController::kLanguageCount + 120, 680}});
    engine::Button& back =
        ui.Button("LanguageBackButton", panel, kCentre, {0, -260}, {400, 96}, &menu.languageBackButtonLabel);
    PhonePlace::AddTo(back.gameObject(), {{0, -215}, {400, 96}});
    menu.extraCaptions.emplace_back(menu.languageBackButtonLabel, "main_back");
    back.onClick.AddListener([&menu] { menu.BackButtonPressed(); });
    menu.languagesPanel = &panel;
    panel.SetActive(false);
}

// Built without the Panel helper since it has no title line. The message label is given neither
// text nor a key, so whoever shows the panel must fill it through menu.messageLabel.
void MessagePanel(Ui& ui, GameObject& safe, MenuController& menu) {
    GameObject& panel = ui.Node("MessagePanel", safe, kCentre, {0, -190}, {1000, 540});
    AddImage(panel, "art/ui/panel", false);
    menu.messageLabel = &ui.Label("MessageText", panel, kCentre, {0, 70}, {820, 280}, 44);
    engine::Button& back =
        ui.Button("MessageBackButton", panel, kCentre, {0, -170}, {400, 100}, &menu.messageBackButtonLabel);
    back.onClick.AddListener([&menu] { menu.BackButtonPressed(); });
    menu.messageBackButton = &back;
    ThumbSize::AddTo(back.gameObject());
    menu.messagePanel = &panel;
    panel.SetActive(false);
}

/// "Quit the game?" with No (where the keys start) and Yes.
void QuitPanel(Ui& ui, GameObject& safe, MenuController& menu) {
    // The answers sit side by side, so they are linked left and right only. With no neighbour
    // above or below, the keys stay on the two answers while the question is open.
    GameObject& panel = ui.Panel("QuitPanel", safe, {900, 400}, "main_quit_question");
    engine::Text* yesLabel = nullptr;
    engine::Text* noLabel = nullptr;
    engine::Button& yes = ui.Button("QuitYesButton", panel, kCentre, {-200, -50}, {340, 110}, &yesLabel);
    engine::Button& no = ui.Button("QuitNoButton", panel, kCentre, {200, -50}, {340, 110}, &noLabel);
    menu.extraCaptions.emplace_back(yesLabel, "main_quit_yes");
    menu.extraCaptions.emplace_back(noLabel, "main_quit_no");
    yes.onClick.AddListener([&menu] { menu.QuitGame(); });
    no.onClick.AddListener([&menu] { menu.BackButtonPressed(); });
    Link(yes, nullptr, nullptr, nullptr, &no);
    ThumbSize::AddTo(yes.gameObject());
    ThumbSize::AddTo(no.gameObject());
    Link(no, nullptr, nullptr, &yes, nullptr);
    menu.quitPanel = &panel;
    // Kept so that the menu can put the selection on No when it opens the question; nothing here
    // selects it.
    menu.quitNoButton = &no;
    panel.SetActive(false);
}

// Two dim veils, one with a spinner. They hang from the canvas and not from the safe area, so they
// also cover the margins outside it. Both start hidden and are shown through the menu's pointers.
void Overlays(Ui& ui, GameObject& canvas, MenuController& menu) {
    GameObject& save = UiFill(ui.scene(), "SaveLoadOverlayPanel", canvas);
    save.AddComponent<engine::Image>().color = {0.1f, 0.06f, 0.03f, 0.45f};
    ui.Picture("Spinner", save, "art/ui/spinner", kCentre, {0, 0}, {160, 160});
    save.SetActive(false);
    menu.saveLoadOverlayPanel = &save;
    GameObject& load = UiFill(ui.scene(), "SceneLoadOverlayPanel", canvas);
    load.AddComponent<engine::Image>().color = {0.1f, 0.06f, 0.03f, 0.45f};
    load.SetActive(false);
    menu.sceneLoadOverlayPanel = &load;
}

// Adds its listener at once, so menu.languageButton must already be set. The two panels are looked
// up through the menu only when the button is clicked.
void WirePanelOpeners(MenuController& menu) {
    // The language button opens its panel on the current language.
    menu.languageButton->onClick.AddListener([&menu] {
        // The main panel gives way first, and the set-up call comes last, when the languages panel
        // is already active.
        menu.mainmenuPanel->SetActive(false);
        menu.languagesPanel->SetActive(true);
        menu.SetUpLanguagesPanel();
    });
}

}  // namespace

// The game manager is added before anything else. The menu component follows, as the helper and
// the panel functions take a reference to it.
void BuildMainMenuScene(engine::Scene& scene) {
    AddGameManager(scene);

    AddMainCamera(scene, {1.0f, 0.7f, 0.42f, 1});

    GameObject& controller = scene.CreateObject("MenuController");
    auto& menu = controller.AddComponent<MenuController>();
    auto& music = controller.AddComponent<engine::AudioSource>();
    music.clip = engine::Clips::Find("music_menu");
    music.loop = true;
    music.playOnAwake = true;

    Ui ui(scene, menu);
    GameObject& canvas = AddCanvas(scene, "MenuCanvas");
    AddBackdrop(scene, canvas, "Backdrop", "art/scenes/menu");

    GameObject& safe = UiFill(scene, "SafeArea", canvas);
    menu.safeArea = &safe;
    Title(ui, safe, menu);
    MainPanel(ui, safe, menu);
    SaveLoadPanel(ui, safe, menu);
    LanguagesPanel(ui, safe, menu);
    MessagePanel(ui, safe, menu);
    QuitPanel(ui, safe, menu);
    SaveNotice::AddTo(scene, safe);
    Overlays(ui, canvas, menu);
    // Has to come after MainPanel, which stores the language button it dereferences.
    WirePanelOpeners(menu);

    menu.sceneLoader = &AddLoadingScreen(scene, controller, false, 1.0f);

    auto& events = scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    // The keys start on the play button. The pointer was set in MainPanel, so this line cannot
    // move above that call.
    events.firstSelectedGameObject = &menu.singlePlayerButton->gameObject();
}

// The scene's name is "MainMenu", without the "Scene" ending of the level select's name; code that
// loads it must use exactly this string.
void RegisterMainMenuScene() { engine::SceneManager::Register("MainMenu", BuildMainMenuScene); }

}  // namespace game
