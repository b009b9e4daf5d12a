/*
 * Registers a small class tree and checks that Type can find its members by name, walk their bases
 * and create objects through them. The tree has a class with two bases, so a cast to the second
 * one needs a real pointer adjustment. One class stays unregistered to show what still works
 * without a registration.
 */
#include <gtest/gtest.h>

#include "framework/core/Type.h"

using namespace GameFrame;

namespace typetest {
class IShape {
public:
    virtual ~IShape() = default;
    virtual int Sides() const = 0;
};
class Named {
public:
    virtual ~Named() = default;
    std::string label = "named";
};
// IShape comes second, so its part of the object does not start at the object's own address.
class Polygon : public Named, public IShape {
public:
    int Sides() const override { return 0; }
};
class Square final : public Polygon {
public:
    int Sides() const override { return 4; }
};
class Unlisted {};
}  // namespace typetest

GAMEFRAME_REGISTER_INTERFACE(typetest::IShape, "Test.IShape");
GAMEFRAME_REGISTER_TYPE(typetest::Named, "Test.Named");
GAMEFRAME_REGISTER_TYPE(typetest::Polygon, "Test.Polygon", typetest::Named, typetest::IShape);
// Only Polygon is listed; the links to Named and IShape are found through Polygon's own
// registration.
GAMEFRAME_REGISTER_TYPE(typetest::Square, "Test.Geometry.Square", typetest::Polygon);

TEST(Type, RegisteredTypesAreFoundByFullNameWithTheirParts) {
    const Type* square = Type::Find("Test.Geometry.Square");
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square, Type::Of<typetest::Square>());
    EXPECT_EQ(square->Name(), "Square");
    // The full name is split at its last dot, so the namespace may contain dots itself.
    EXPECT_EQ(square->Namespace(), "Test.Geometry");
    EXPECT_EQ(square->BaseType(), Type::Of<typetest::Polygon>());
    EXPECT_TRUE(square->Is(Type::Of<typetest::IShape>()));
    EXPECT_TRUE(square->Is(Type::Of<typetest::Named>()));
    // Is looks towards the bases only, so a base is not its derived type.
    EXPECT_FALSE(Type::Of<typetest::Polygon>()->Is(square));
    EXPECT_TRUE(Type::Of<typetest::IShape>()->IsInterface());
    // Of the two registered bases, the class is reported as the base type and the interface is
    // not.
    EXPECT_EQ(Type::Of<typetest::Polygon>()->BaseType(), Type::Of<typetest::Named>());
    EXPECT_EQ(Type::Find("Test.Missing"), nullptr);
}

TEST(Type, CreatesThroughAnyListedBaseIncludingASecondBase) {
    const Type* square = Type::Find("Test.Geometry.Square");
    auto asShape = square->CreateInstance<typetest::IShape>();
    ASSERT_TRUE(asShape);
    EXPECT_EQ(asShape->Sides(), 4);  // the pointer was adjusted to the second base
    auto asNamed = square->CreateInstance<typetest::Named>();
    ASSERT_TRUE(asNamed);
    EXPECT_EQ(asNamed->label, "named");
    // Unlisted is no base of Square, so the result is empty instead of a wrongly cast pointer.
    EXPECT_FALSE(square->CreateInstance<typetest::Unlisted>());
    EXPECT_FALSE(Type::Of<typetest::IShape>()->CanCreate());
}

TEST(Type, UnregisteredTypesStillHaveADottedName) {
    const Type* t = Type::Of<typetest::Unlisted>();
    EXPECT_EQ(t->FullName(), "typetest.Unlisted");
    EXPECT_FALSE(t->IsRegistered());
    // Type::Of has already produced an entry by now, but the lookup by name must still not return
    // it.
    EXPECT_EQ(Type::Find("typetest.Unlisted"), nullptr);
    typetest::Square s;
    typetest::IShape& shape = s;
    // For a reference to a polymorphic class, typeid gives the type of the actual object, so the
    // result is Square and not IShape.
    EXPECT_EQ(Type::Of(typeid(shape))->FullName(), "Test.Geometry.Square");
}
