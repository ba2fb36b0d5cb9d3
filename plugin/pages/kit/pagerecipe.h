// How a build makes one page kind, as data a build's row names: the page's constructor and the
// partial-transfer sections the page carries, known without building it.
#pragma once

#include <type_traits>
#include <vector>

#include "plugin/core/pagekind.h"
#include "plugin/core/pagekit/sections.h"
#include "plugin/core/windows/formfactory.h"

namespace corvane::plugin::pages {

struct PageRecipe {
    PageConstructor (*constructor)();
    std::vector<pagekit::SectionDecl> (*sections)();
};

// A recipe as a build's row names it: `inline constexpr PageRecipeFn& <name>Page =
// PageRecipeOf<...>;` beside the page class, called as a function.
using PageRecipeFn = const PageRecipe&();
using PageRecipeRef = PageRecipeFn*;

// The design of a page whose boxes come from its model's section table rather than from its
// design: the page is built as Page(arguments, design, sections(kind)) and carries those sections.
template <auto kDesign, auto kSections, PageKind kKind>
struct WithModelSections {};

namespace recipe_detail {

// The design a recipe names: a function answering it, a constant's address, or a plain value
// (such as a generation of event tables) the page class takes as it is.
template <auto kDesign>
decltype(auto) DesignOf() {
    if constexpr (std::is_invocable_v<decltype(kDesign)>) {
        return kDesign();
    } else if constexpr (std::is_pointer_v<decltype(kDesign)>) {
        return *kDesign;
    } else {
        return kDesign;
    }
}

template <class Page, auto kDesign, auto kSections, PageKind kKind>
TfrmBasic* BuildWithModelSections(const PageArguments& arguments,
                                  WithModelSections<kDesign, kSections, kKind>) {
    return new Page(arguments, DesignOf<kDesign>(), kSections(kKind));
}

template <auto kDesign, auto kSections, PageKind kKind>
std::vector<pagekit::SectionDecl> ModelSectionsOf(WithModelSections<kDesign, kSections, kKind>) {
    return kSections(kKind);
}

template <class Page, auto kDesign, auto... kReadAtBuild>
TfrmBasic* Build(const PageArguments& arguments) {
    if constexpr (std::is_class_v<decltype(kDesign)>) {
        return BuildWithModelSections<Page>(arguments, kDesign);
    } else if constexpr (!std::is_null_pointer_v<decltype(kDesign)> &&
                         std::is_constructible_v<Page, const PageArguments&,
                                                 decltype(kReadAtBuild())...,
                                                 decltype(DesignOf<kDesign>())>) {
        return new Page(arguments, kReadAtBuild()..., DesignOf<kDesign>());
    } else {
        return new Page(arguments, kReadAtBuild()...);
    }
}

template <class Page, auto kDesign>
std::vector<pagekit::SectionDecl> SectionsOf() {
    if constexpr (std::is_class_v<decltype(kDesign)>) {
        return ModelSectionsOf(kDesign);
    } else if constexpr (std::is_null_pointer_v<decltype(kDesign)>) {
        return Page::SectionsOf();
    } else {
        return Page::SectionsOf(DesignOf<kDesign>());
    }
}

}  // namespace recipe_detail

// The one recipe of the page class `Page` over the design `kDesign`: a function answering the
// design, a constant's address, a value the page class takes, WithModelSections<...>, or nullptr
// for a page without one. The page is built as Page(arguments, reads..., design), or as
// Page(arguments, reads...) when its class fixes its own design; `kReadAtBuild` are functions
// read each time a page is built (such as the user-code defaults). It carries
// Page::SectionsOf(design), or Page::SectionsOf() without a design.
template <class Page, auto kDesign = nullptr, auto... kReadAtBuild>
const PageRecipe& PageRecipeOf() {
    static const PageRecipe recipe{
        [] {
            return PageConstructor([](const PageArguments& arguments) -> TfrmBasic* {
                return recipe_detail::Build<Page, kDesign, kReadAtBuild...>(arguments);
            });
        },
        [] { return recipe_detail::SectionsOf<Page, kDesign>(); }};
    return recipe;
}

}  // namespace corvane::plugin::pages
