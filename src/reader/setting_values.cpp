/*
 * Gives the settings screen the text of a row's value and the value one step away. Visit hands the
 * row's kind to a visitor: Shower builds the text, Stepper changes its own copy of the settings.
 * Stepped returns that copy, or nullopt if the step changed nothing, so the caller's settings are
 * never altered here. Window sizes depend on the desktop and text choices on the row, both asked
 * of SettingsAccess on each call.
 */
#include "reader/setting_values.h"

#include <algorithm>
#include <vector>

namespace {

using Pixels = SizeSetting::Pixels;

constexpr Pixels kWindowSizes[] = {{800, 600}, {1200, 900}, {1600, 1200}};

// Steps among `count` values from `index` (-1: none of them), always wrapping.
int Next(int index, int count, int step) {
  // A value that is not in the list enters it at the near end: the first entry going forward, the
  // last going back.
  if (index < 0)
    return step > 0 ? 0 : count - 1;
  // Adding count keeps the remainder from going negative: from index 0 of 3, step -1 gives (0 - 1
  // + 3) % 3 = 2.
  return (index + step + count) % count;
}

std::string SizeText(Pixels size) {
  return std::to_string(size.width) + "×" + std::to_string(size.height);
}

bool Same(Pixels a, Pixels b) {
  return a.width == b.width && a.height == b.height;
}

struct Shower {
  const Settings &settings;
  SettingsAccess &access;

  std::string operator()(const YesNoSetting &kind) const {
    return settings.*kind.field ? "オン" : "オフ";
  }
  std::string operator()(const NumberSetting &kind) const {
    const std::string number = std::to_string(settings.*kind.field);
    return *kind.unit ? number + " " + kind.unit : number;
  }
  std::string operator()(const SizeSetting &kind) const {
    const Pixels size{settings.*kind.width, settings.*kind.height};
    const std::string text = SizeText(size);
    const bool preset = std::any_of(std::begin(kWindowSizes), std::end(kWindowSizes),
                                    [&](Pixels p) { return Same(p, size); });
    // A usual size keeps its plain text even when it is also the one that fits the desktop.
    if (!preset && Same(size, FittingWindow(access.Desktop())))
      return "画面に合わせる " + text;
    return text;
  }
  std::string operator()(const TextSetting &kind, const SettingRow &row) const {
    for (const SettingChoice &choice : access.Choices(row))
      if (choice.value == settings.*kind.field)
        return choice.shown;
    // A stored value that is not among the choices is shown as it is, so the row still tells what
    // is set.
    const std::string &value = settings.*kind.field;
    return value.empty() ? "なし" : value;
  }
};

struct Stepper {
  Settings settings;
  int step;
  bool wrap;
  SettingsAccess &access;

  bool operator()(const YesNoSetting &kind) {
    settings.*kind.field = !(settings.*kind.field);
    return true;
  }
  bool operator()(const NumberSetting &kind) {
    int value = settings.*kind.field + step * kind.step;
    // With wrap, passing one end lands exactly on the other and the overshoot is dropped. Without
    // it the clamp stops at the end, and a value already there reports no move.
    if (wrap && value > kind.highest)
      value = kind.lowest;
    else if (wrap && value < kind.lowest)
      value = kind.highest;
    value = std::clamp(value, kind.lowest, kind.highest);
    const bool moved = value != settings.*kind.field;
    settings.*kind.field = value;
    return moved;
  }
  // The usual sizes the desktop has room for, then the largest that fits it.
  bool operator()(const SizeSetting &kind) {
    const Pixels desktop = access.Desktop();
    std::vector<Pixels> sizes;
    // Strictly smaller on both sides, so a usual size equal to the fitting one is not listed
    // twice. A 1920x1080 desktop gives 800x600, 1200x900 and then 1440x1080.
    for (Pixels size : kWindowSizes)
      if (size.width < desktop.width && size.height < desktop.height)
        sizes.push_back(size);
    sizes.push_back(FittingWindow(desktop));
    const Pixels now{settings.*kind.width, settings.*kind.height};
    const auto at =
        std::find_if(sizes.begin(), sizes.end(), [&](Pixels p) { return Same(p, now); });
    const int index = at == sizes.end() ? -1 : static_cast<int>(at - sizes.begin());
    const Pixels next = sizes[Next(index, static_cast<int>(sizes.size()), step)];
    // The result is raised to the setting's least size, so a small desktop cannot produce a size
    // that Read would refuse as too small.
    settings.*kind.width = std::max(next.width, kind.least.width);
    settings.*kind.height = std::max(next.height, kind.least.height);
    return !Same(now, {settings.*kind.width, settings.*kind.height});
  }
  bool operator()(const TextSetting &kind, const SettingRow &row) {
    const std::vector<SettingChoice> choices = access.Choices(row);
    // Next needs at least one entry, since it divides by the count.
    if (choices.empty())
      return false;
    const auto at = std::find_if(choices.begin(), choices.end(), [&](const SettingChoice &c) {
      return c.value == settings.*kind.field;
    });
    const int index = at == choices.end() ? -1 : static_cast<int>(at - choices.begin());
    settings.*kind.field = choices[Next(index, static_cast<int>(choices.size()), step)].value;
    return true;
  }
};

// A text's values depend on its row (which setting it is); the other kinds' do not.
template <typename Visitor> auto Visit(Visitor &visitor, const SettingRow &row) {
  // The choice is made at compile time because only the text overloads take the row; a plain if
  // would not compile for the other kinds.
  return std::visit(
      [&](const auto &kind) {
        if constexpr (std::is_same_v<std::decay_t<decltype(kind)>, TextSetting>)
          return visitor(kind, row);
        else
          return visitor(kind);
      },
      row.kind);
}

} // namespace

// Cross-multiplying compares the shapes without fractions: 1920x1080 is wider than 4:3 and gives
// 1440x1080, while 1280x1024 is narrower and gives 1280x960.
SizeSetting::Pixels FittingWindow(SizeSetting::Pixels desktop) {
  // 4:3, as the picture, as tall or as wide as the desktop.
  if (desktop.width * 3 >= desktop.height * 4)
    return {desktop.height * 4 / 3, desktop.height};
  return {desktop.width, desktop.width * 3 / 4};
}

std::string ShownValue(const SettingRow &row, const Settings &settings, SettingsAccess &access) {
  const Shower shower{settings, access};
  return Visit(shower, row);
}

std::optional<Settings> Stepped(const SettingRow &row, const Settings &settings, int step,
                                bool wrap, SettingsAccess &access) {
  Stepper stepper{settings, step, wrap, access};
  if (!Visit(stepper, row))
    return std::nullopt;
  return stepper.settings;
}
