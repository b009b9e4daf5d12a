# Writes the layouts of the flying reward, effect, message and transition screens.
import json, sys, os
OUT = sys.argv[1]
OUTLINE = True

def rt(size=None, pos=None, amin=None, amax=None, pivot=None, stretch=False):
    c = {"type": "RectTransform"}
    if stretch:
        c.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]})
        return c
    if amin is not None: c["anchorMin"] = amin
    if amax is not None: c["anchorMax"] = amax
    if pivot is not None: c["pivot"] = pivot
    if size is not None: c["sizeDelta"] = size
    if pos is not None: c["anchoredPosition"] = pos
    return c

def obj(name, comps, children=None, active=True):
    o = {"name": name, "layer": "UI", "components": comps}
    if not active: o["active"] = False
    if children: o["children"] = children
    return o

def text(value, size, color="#ffffff", align="MiddleCenter", key=None, outline=True, bold=False, bestfit=False):
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if bold: t["fontStyle"] = "Bold"
    if bestfit:
        t.update({"resizeTextForBestFit": True, "resizeTextMinSize": max(10, size // 2), "resizeTextMaxSize": size})
    if OUTLINE and outline:
        t["outlineSize"] = 3
    comps = [t]
    if key: comps.append({"type": "GameFrame.LocalizeText", "dictionaryKey": key})
    return comps

SPRITES = os.path.join(OUT, "..", "Sprites")
def image(sprite, color="#ffffff", sliced=False, raycast=False):
    if not os.path.exists(os.path.join(SPRITES, sprite + ".png")):
        sprite = "UISprite"
    i = {"type": "Image", "sprite": sprite, "color": color}
    if sliced: i["imageType"] = "Sliced"
    if not raycast: i["raycastTarget"] = False
    return i

def button(name, sprite, size, pos, label_key, label, icon=None, amin=None, amax=None):
    children = []
    if icon:
        children.append(obj("Icon", [rt([64, 64], [-86, 4]), image(icon)]))
        children.append(obj("lb_" + name, [rt([-110, 0], [40, 4], stretch=False, amin=[0, 0], amax=[1, 1])] +
                            text(label, 40, key=label_key, bold=True, bestfit=True)))
    else:
        children.append(obj("lb_" + name, [rt(stretch=True)] + text(label, 40, key=label_key, bold=True, bestfit=True)))
    comps = [rt(size, pos, amin, amax), image(sprite, sliced=True, raycast=True), {"type": "Button"},
             {"type": "GameFrame.AutoAddListenerButton", "listenerType": "Custom", "isNeedVibration": True}]
    return obj(name, comps, children)

def close_button(name, pos):
    return obj(name, [rt([84, 84], pos, [1, 1], [1, 1]), image("Circle", "#e0604a", raycast=True), {"type": "Button"},
                      {"type": "GameFrame.AutoAddListenerButton", "listenerType": "Custom", "isNeedVibration": True}],
               [obj("lb_X", [rt(stretch=True)] + text("X", 44, bold=True))])

def form(name, window, comps, children):
    root = {"name": name, "layer": "UI",
            "components": [rt(stretch=True), dict({"type": "GameFrame.WindowInfo"}, **window)] + comps,
            "children": children}
    return root

def dumps(v, ind=0):
    pad = "  " * ind
    flat = json.dumps(v, ensure_ascii=False)
    if not isinstance(v, (dict, list)) or (len(flat) + len(pad) <= 110 and not (
            isinstance(v, dict) and ("children" in v))):
        return flat
    if isinstance(v, list):
        return "[\n" + ",\n".join(pad + "  " + dumps(x, ind + 1) for x in v) + "\n" + pad + "]"
    return "{\n" + ",\n".join(pad + "  " + json.dumps(k) + ": " + dumps(x, ind + 1) for k, x in v.items()) + "\n" + pad + "}"

def write(file, data):
    with open(os.path.join(OUT, file), "w", encoding="utf-8") as f:
        f.write(dumps(data) + "\n")

# The flying bonus: a glowing bubble with the reward's icon.
icons = [obj(n, [rt([104, 104], [0, 4]), image(s)], active=(n == "Coin")) for n, s in
         [("Add", "IconCapacity"), ("Boost", "IconBoost"), ("Speed", "IconSpeed"), ("Coin", "IconCoin")]]
fly = obj("flyReward", [rt([150, 150], [475, -10]), image("Circle", "#fff4c2e0", raycast=True), {"type": "Button"},
                        {"type": "GameFrame.AutoAddListenerButton", "listenerType": "Custom", "isNeedVibration": True},
                        {"type": "FlyReward"}],
          [obj("Glow", [rt([176, 176]), image("Ring", "#ffd23a")])] + icons +
          [obj("Tag", [rt([124, 44], [0, -70]), image("ButtonOrange", sliced=True)],
               [obj("lb_Tag", [rt(stretch=True)] + text("FREE", 26, key="FlyGold_Tag", bold=True, bestfit=True))])])
write("UIFlyGoldGif.json", form("UIFlyGoldGif", {"windowType": "Coins"}, [{"type": "UIFlyGoldGifBind"}], [fly]))

# The offer window.
bg = obj("bg", [rt([620, 800], [0, 20]), image("Panel", sliced=True, raycast=True)], [
    obj("Title", [rt([480, 90], [0, -62], [0.5, 1], [0.5, 1], [0.5, 0.5])] +
        text("", 56, color="#5a3b1e", outline=False, bold=True, bestfit=True)),
    obj("IconBack", [rt([260, 260], [0, 130]), image("Circle", "#fff1c8")]),
    obj("Icon", [rt([210, 210], [0, 130]), image("IconBoost")]),
    # A free character: its model on the disc (drawn in hierarchy order over the panel), the level tag
    # in front of its feet.
    obj("ModelContainerParent", [rt([260, 260], [0, 130])],
        [dict(obj("ModelContainerRotation", [rt([260, 260], [0, -92])], active=False),
              transform={"rotation": [12, 200, 0], "scale": 100}),
         obj("Badge", [rt([210, 210])],
             [obj("Tag", [rt([150, 54], [0, -112]), image("ButtonBlue", sliced=True)],
                  [obj("lb_Level", [rt(stretch=True)] + text("", 32, bold=True, bestfit=True))])], active=False)]),
    obj("txtReward", [rt([500, 80], [0, -50])] + text("", 64, color="#ffd23f", bold=True, bestfit=True)),
    obj("Desc", [rt([520, 130], [0, -150])] + text("", 34, color="#5a3b1e", outline=False, bestfit=True)),
    button("btnAD", "ButtonOrange", [400, 120], [0, -300], "FlyGold_Btn_Get", "Get it", icon="IconVideo"),
    close_button("btnClose", [-20, -20]),
])
write("UIFlyReward.json", form("UIFlyReward", {"windowType": "Modal", "mBlockCtrl": True, "openAnimType": "Scale",
                                               "closeAnimType": "Scale", "animTime": 0.25},
                               [{"type": "UIFlyRewardBind"}, {"type": "FlyInformation"}], [bg]))

# The effect overlay: the two icon templates.
write("UIEffect.json", form("UIEffect", {"windowType": "Tips"}, [{"type": "UIEffectBind"}], [
    obj("Gold", [rt([72, 72]), image("IconCoin")], active=False),
    obj("Diamond", [rt([72, 72]), image("IconDiamond")], active=False)]))

# The toast.
write("UIMessage.json", form("UIMessage", {"windowType": "Tips"}, [], [
    obj("bg", [rt([600, 120], [0, 260]), image("PanelDark", "#ffffffee", sliced=True)],
        [obj("lb_message", [rt([-56, -20], amin=[0, 0], amax=[1, 1])] + text("", 36, bestfit=True))])]))

# The question.
write("UIConfirmMessage.json", form("UIConfirmMessage", {"windowType": "Modal", "mBlockCtrl": True,
                                                         "openAnimType": "Scale", "closeAnimType": "Scale",
                                                         "animTime": 0.25},
                                    [{"type": "UIConfirmMessageBind"}], [
    obj("bg", [rt([600, 440]), image("Panel", sliced=True, raycast=True)], [
        obj("lb_message", [rt([520, 220], [0, 70])] + text("", 36, color="#5a3b1e", outline=False, bestfit=True)),
        button("btnConfirm", "ButtonGreen", [240, 110], [130, -140], "Confirm_Yes", "Yes"),
        button("btnClose", "ButtonBlue", [240, 110], [-130, -140], "Confirm_No", "No")])]))

# The transition: a full-screen card that fades in and out and takes every tap meanwhile.
write("UITransition.json", form("UITransition", {"windowType": "System"}, [], [
    obj("bg", [rt(stretch=True), image("Square", "#2a3b52", raycast=True), {"type": "CanvasGroup", "alpha": 0}], [
        obj("Glow", [rt([300, 300], [0, 80]), image("Circle", "#3f5877")]),
        obj("Icon", [rt([200, 200], [0, 80]), image("IconNextWorld")]),
        obj("lb_Transition", [rt([600, 90], [0, -110])] + text("On to the next world", 44, key="Transition_Title",
                                                               bold=True, bestfit=True))])]))

# The side list of waiting offers (placed in the main window's left-edge slot) and its entry template.
entry = obj("copyChild", [rt([132, 116], [0, 0], [0, 1], [0, 1], [0, 1]),
                          image("PanelDark", "#ffffffe6", sliced=True, raycast=True), {"type": "Button"},
                          {"type": "WaitMainFlyComponentChildBind"}], [
    obj("lb_Desc", [rt([124, 26], [0, -19], [0.5, 1], [0.5, 1])] +
        [dict(text("", 20)[0], horizontalOverflow="Overflow")]),
    obj("IconBack", [rt([62, 62], [0, 6]), image("Circle", "#fff1c8")]),
    obj("Image", [rt([54, 54], [0, 6]), image("IconBoost")]),
    obj("Badge", [rt([54, 54], [0, 6]), image("IconBalls")],
        [obj("Tag", [rt([60, 24], [0, -26]), image("ButtonBlue", sliced=True)],
             [obj("lb_Level", [rt(stretch=True)] + text("", 18, bold=True, bestfit=True))])], active=False),
    dict(obj("itemParent", [rt([62, 62], [0, -20])]), transform={"rotation": [12, 200, 0], "scale": 36}),
    obj("txtLeftTime", [rt([108, 36], [0, 20], [0.5, 0], [0.5, 0])] + text("15s", 30, color="#ffd23f",
                                                                         bold=True, bestfit=True))],
    active=False)
lst = {"name": "WaitMainFly", "layer": "UI",
       "components": [rt(stretch=True), {"type": "WaitMainFlyComponent", "copyChild": "copyChild"}],
       "children": [entry]}
os.makedirs(os.path.join(OUT, "..", "Prefabs", "UI"), exist_ok=True)
write(os.path.join("..", "Prefabs", "UI", "WaitMainFlyList.json"), lst)
