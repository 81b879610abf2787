/*
 * Exercises the set template over an enumeration whose ordinals sit at the edges of the accepted
 * range, 0 to 255. The tests cover membership, the set operators with their in-place forms, and
 * use in constant expressions.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/rtl/Set.h"

namespace escrita {
namespace {

// The fixed int underlying type makes casting -1 to the enumeration well defined. 63 and 64 lie on
// either side of a multiple of 64; 256 is the first ordinal refused.
enum TCor : int { coVermelho, coVerde, coAzul, coAmarelo, coPreto = 63, coBranco = 64, coUltima = 255, coForaDaFaixa = 256 };
using TCores = TSet<TCor>;

TEST(Set, MembersAcrossTheWholeOrdinalRange) {
  TCores w{coVerde, coPreto, coBranco, coUltima};
  EXPECT_EQ(w.Count(), 4);
  for (TCor c : {coVerde, coPreto, coBranco, coUltima}) EXPECT_TRUE(w.Contains(c)) << c;
  for (TCor c : {coVermelho, coAzul, coAmarelo}) EXPECT_FALSE(w.Contains(c)) << c;

  // Excluding an absent member changes nothing, and the calls chain on the same set.
  w.Exclude(coPreto).Exclude(coPreto).Include(coAzul);
  EXPECT_FALSE(w.Contains(coPreto));
  EXPECT_TRUE(w.Contains(coBranco));
  EXPECT_EQ(w, (TCores{coUltima, coAzul, coBranco, coVerde}));

  // Asking about an ordinal out of range answers false, while adding one throws.
  EXPECT_FALSE(w.Contains(coForaDaFaixa));
  EXPECT_FALSE(w.Contains(static_cast<TCor>(-1)));
  EXPECT_THROW(w.Include(coForaDaFaixa), std::out_of_range);
  EXPECT_THROW((TCores{static_cast<TCor>(-1)}), std::out_of_range);
}

TEST(Set, UnionIntersectionDifference) {
  const TCores a{coVermelho, coVerde, coBranco}, b{coVerde, coAzul, coBranco, coUltima};
  EXPECT_EQ(a + b, (TCores{coVermelho, coVerde, coAzul, coBranco, coUltima}));
  EXPECT_EQ(a * b, (TCores{coVerde, coBranco}));
  EXPECT_EQ(a - b, TCores{coVermelho});
  EXPECT_EQ(b - a, (TCores{coAzul, coUltima}));
  EXPECT_TRUE((a * TCores{coAmarelo}).Empty());
  EXPECT_TRUE((TCores{coVerde}).IsSubsetOf(a));
  EXPECT_FALSE(a.IsSubsetOf(b));

  TCores w = a;
  w += TCores{coAmarelo};
  w -= TCores{coVermelho};
  // By now w holds coVerde, coBranco and coAmarelo; the intersection drops coVerde.
  w *= TCores{coAmarelo, coBranco, coAzul};
  EXPECT_EQ(w, (TCores{coAmarelo, coBranco}));
  EXPECT_FALSE(w == a);
}

TEST(Set, EmptyAndConstant) {
  constexpr TCores cVazio;
  constexpr TCores cPrimarias{coVermelho, coVerde, coAzul};
  // A failure here stops the build.
  static_assert(cVazio.Empty());
  static_assert(cPrimarias.Contains(coAzul) && !cPrimarias.Contains(coAmarelo));
  static_assert(cPrimarias.Count() == 3);
  EXPECT_TRUE(TCores().Empty());
  EXPECT_FALSE(cPrimarias.Empty());
  EXPECT_EQ(cPrimarias - cPrimarias, cVazio);
}

}  // namespace
}  // namespace escrita
