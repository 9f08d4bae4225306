"""The parts of the level scene that every room shares: the guide, the
level's interface (countdown, progress panel, switches, clock interlude,
panels) and the templates the game copies.

Buttons that call the level controller name it by CONTROLLER: each room's
part holds its own controller at that path.
"""

from scenelib import *  # noqa: F401,F403

CONTROLLER = "/Level/Controller"

level = new_level()

# ---- The guide ---------------------------------------------------------------

GUIDE_AT = (110, 590)
guide = Node("Guide", GUIDE_AT, (150, 218),
             comment="travel2: children 0 to 8 are the stages' bubbles; the body walks by its animators")
guide.comps = [{"type": "travel2", "spawnPoints": [list(GUIDE_AT)], "spawnPointsRight": [[1170, 590]]},
               animator(GUIDE_MOVE)]
STAGE_ICONS = [art("brush"), art("bottle_green"), art("bottle_pink"), art("spray_blue"), art("choice_frame"),
               art("star_full"), art("star_full"), art("star_full"), art("check_badge")]
bubble_at = (GUIDE_AT[0] + 128, GUIDE_AT[1] - 150)
for k, icon in enumerate(STAGE_ICONS, start=1):
    b = guide.add(Node("Stage%d" % k, bubble_at, (118, 100), [image(color=[1, 1, 1, 0.96]),
                                                              animator(POP, resetWhenHidden=True)], active=False))
    b.add(Node("Icon", size=(76, 76), comps=[image(icon)]))
body = guide.add(Node("Body", size=(150, 218), comps=[image(art("guide_walk1")), animator(GUIDE_BODY)]))
level.add(guide)

# ---- The level's interface --------------------------------------------------

ui = Node("Ui")
level.add(ui)
timer = ui.add(Node("Timer", (205, 58), (150, 58), [image(art("timer_bg"))]))
timer_text = timer.add(Node("Text", (222, 58), (90, 50), [text("1:0", 30)]))
timer.add(Node("Clock", (160, 58), (40, 40), [image(art("clock"))]))

progress = ui.add(Node("Progress", (640, 46), (520, 56)))
progress.comps = [{"type": "Slider", "maximum": 3 * SURFACE_BAR, "background": art("progress_bg"),
                   "fill": art("progress_fill")},
                  {"type": "TotalHealth", "totalBar": Ref(progress)},
                  animator(HEALTH)]
progress.add(Node("Star", (378, 46), (54, 54), [image(art("star_full"))]))

music = ui.add(Node("Music", (1112, 58), (90, 90), [image(ui_art("btn_music_on"))]))
sound = ui.add(Node("Sound", (1214, 58), (90, 90), [image(ui_art("btn_sound_on"))]))

clock = ui.add(Node("Clock", (640, 300), comment="clockPanel: the interlude after a liquid step", active=False))
face = clock.add(Node("Face", size=(200, 200), comps=[image(art("clock")), animator(CLOCK_FACE, resetWhenHidden=True)]))
hand_of_clock = face.add(Node("Hand", (640, 300 + 10), (10, 48),
                              [image(art("clock_hand")), animator(CLOCK_HAND, resetWhenHidden=True)]))


def panel(name, box_art, box_size, comment):
    p = ui.add(Node(name, CENTRE, (W, H), [image(ui_art("pause_overlay")), {"type": "TouchBlocker"}],
                    active=False, comment=comment))
    box = p.add(Node("Box", size=box_size, comps=[image(box_art), animator(PANEL)]))
    return p, box


def at_box(box, dx, dy):
    return (box.at[0] + dx, box.at[1] + dy)


help_panel, help_box = panel("HelpPanel", ui_art("panel"), (760, 480), "helpPanelInfirst: opens on the first visit")
help_box.add(Node("Title", at_box(help_box, 0, -170), (600, 60), [text("Let's clean up!", 44)]))
for x, pic, label in ((-240, "help_drag", "Take a tool"), (0, "help_scrub", "Scrub the dirt"),
                      (240, "help_pour", "Pour and spray")):
    help_box.add(Node(label.split()[0] + "Picture", at_box(help_box, x, 10), (208, 160), [image(ui_art(pic))]),
                 Node(label.split()[0] + "Text", at_box(help_box, x, 130), (220, 40), [text(label, 26)]))

retry_panel, retry_box = panel("RetryPanel", ui_art("panel_small"), (560, 340), "reTryPanel: the countdown ran out")
retry_box.add(Node("Title", at_box(retry_box, 0, -118), (460, 50), [text("Time's up!", 40)]),
              Node("Picture", at_box(retry_box, -110, 20), (210, 140), [image(art("retry_panel_art"))]),
              Node("Retry", at_box(retry_box, 140, 30), (120, 120), [image(ui_art("btn_retry")),
                                                                     button(timer, "Retry")]))

again_panel, again_box = panel("PlayAgainPanel", ui_art("panel_small"), (560, 340),
                               "playAgainPanel: the third time the countdown ran out")
again_box.add(Node("Title", at_box(again_box, 0, -118), (460, 50), [text("Let's start again!", 38)]),
              Node("Picture", at_box(again_box, 0, -30), (150, 100), [image(art("retry_panel_art"))]),
              Node("PlayAgain", at_box(again_box, -150, 90), (110, 110), [image(ui_art("btn_restart")),
                                                                          button(timer, "RetryForFail")]),
              Node("Home", at_box(again_box, 0, 90), (110, 110), [image(ui_art("btn_home")), button(timer, "Home")]),
              Node("Rooms", at_box(again_box, 150, 90), (110, 110), [image(ui_art("btn_levels")),
                                                                     button(timer, "Mode")]))

complete_panel, complete_box = panel("CompletePanel", ui_art("panel"), (760, 480),
                                     "bathRoomComplete: the room is clean")
complete_box.add(Node("Title", at_box(complete_box, 0, -170), (600, 60), [text("Sparkling clean!", 44)]),
                 Node("Picture", at_box(complete_box, 0, 10), (420, 260), [image(art("complete_panel_art"))]))
help_box.add(Node("Close", at_box(help_box, 330, -190), (90, 90), [image(ui_art("btn_close")),
                                                                   button(CONTROLLER, "CancelHelpPanel")]))
complete_box.add(Node("Next", at_box(complete_box, 0, 185), (240, 110), [image(ui_art("btn_next")),
                                                                        button(CONTROLLER, "ModePage")]),
                 Node("Home", at_box(complete_box, -230, 185), (110, 110),
                      [image(ui_art("btn_home")), button(timer, "Home")]),
                 Node("Replay", at_box(complete_box, 230, 185), (110, 110),
                      [image(ui_art("btn_restart")), button(timer, "RetryForFail")]))
music.comps.append(button(CONTROLLER, "Musicc", image=Ref(music)))
sound.comps.append(button(CONTROLLER, "Soundd", image=Ref(sound)))

timer.comps = [image(art("timer_bg")),
               {"type": "TimerClass", "gameTimer": 60, "timerString": "1:0", "timerText": Ref(timer_text),
                "reTryPanel": Ref(retry_panel), "playAgainPanel": Ref(again_panel), "c1": WHITE, "c2": WHITE,
                "anim": [Ref(retry_box), Ref(again_box), "/PauseMenu/Overlay/Window"]},
               {"type": "WarningSound"}]

# ---- Templates ---------------------------------------------------------------

templates = level.add(Node("Templates", active=False, comment="copied by the game; each copy shows"))
sparkle = templates.add(Node("Sparkle", CENTRE, (110, 110), [image(art("sparkle_big")), animator(SPARKLE)]))
light = templates.add(Node("Light", CENTRE, (90, 90), [image(art("sparkle_big")), animator(SPARKLE)]))
liq = [templates.add(Node("GreenMark", CENTRE, (150, 105), [image(art("liquid_mark_green"), WHITE)])),
       templates.add(Node("Foam", CENTRE, (120, 82), [image(art("foam"), WHITE)])),
       templates.add(Node("PinkMark", CENTRE, (150, 105), [image(art("liquid_mark_pink"), WHITE)])),
       templates.add(Node("BlueMark", CENTRE, (150, 105), [image(art("liquid_mark_blue"), WHITE)]))]


def controller_entries():
    """The controller's entries every room gives the same: the shared
    interface, the guide, the templates and the switches' pictures."""
    return {
        "help": Ref(help_box),
        "charater": Ref(guide),
        "liq": [Ref(m) for m in liq],
        "clockPanel": Ref(clock),
        "lightImage": Ref(sparkle),
        "light": Ref(light),
        "btnMusic": Ref(music),
        "btnSound": Ref(sound),
        "imgOn": ui_art("btn_music_on"),
        "imgOff": ui_art("btn_music_off"),
        "imgOnSoundBtn": ui_art("btn_sound_on"),
        "imgOffSoundBtn": ui_art("btn_sound_off"),
        "helpPanelInfirst": Ref(help_panel),
    }
