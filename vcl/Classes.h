// SPDX-License-Identifier: MIT
// The base of the form library: objects, components and their owners, the events the
// windows handle, and the key and modifier codes those events carry.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace vcl {

using Word = std::uint16_t;

// Modifier keys held with a key, as a set of bits.
using TShiftState = unsigned;
inline constexpr TShiftState ssShift = 1;
inline constexpr TShiftState ssAlt = 2;
inline constexpr TShiftState ssCtrl = 4;

// Windows virtual-key codes of the keys the game reads.
inline constexpr Word VK_LEFT = 37;
inline constexpr Word VK_UP = 38;
inline constexpr Word VK_RIGHT = 39;
inline constexpr Word VK_DOWN = 40;

class TObject {
public:
    virtual ~TObject() = default;
};

// An operation the library refuses, such as showing modally a window that is already
// showing. Like any error escaping an event handler, it ends up in the error box.
class EInvalidOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

// A component belongs to its owner, which destroys it.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const QString& Name() const { return name_; }
    void SetName(const QString& value) { name_ = value; }

private:
    TComponent* owner_;
    std::vector<TComponent*> components_;
    QString name_;
};

} // namespace vcl
