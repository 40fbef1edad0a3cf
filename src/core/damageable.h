#pragma once
// IDamageable, IKnockBackAble and IPoiseDamageable.
#include "core/interfaces.h"
