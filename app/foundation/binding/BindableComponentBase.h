#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/foundation/binding/ObservableCore.h"
#include "engine/scene/Component.h"
#include "engine/values/PropertyTable.h"
#include "engine/values/Value.h"

namespace Lumard::Binding {

// Base of every observable scene component (managers, popups, widgets with state). Each bindable
// property is written through SetProperty, which stores a value only when it differs and then
// announces the change on PropertyChanged. Properties are marked bindable by listing them in the
// class's Describe table; nothing else marks them.
class BindableComponentBase : public engine::Component, public ObservableCore {};

}  // namespace Lumard::Binding
