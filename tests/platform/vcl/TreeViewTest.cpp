// The headless tree view: nodes with levels and children, the selection and expansion.

#include <gtest/gtest.h>

#include "platform/vcl/ComCtrls.h"

namespace escrita {
namespace TreeViewTest {

TEST(TreeView, NodesKnowTheirLevelAndOnlyNodesOfTheTreeAreSelected) {
  TTreeView wArvore(nullptr);
  TTreeNode* wRaiz = wArvore.AddChild(nullptr, "5 - Empresa");
  TTreeNode* wFilho = wArvore.AddChild(wRaiz, "03/2024");
  TTreeNode* wNeto = wArvore.AddChild(wFilho, "01 - Entradas");
  // Levels count from 0 at the root, so the grandchild is at 2.
  EXPECT_EQ(wNeto->Level(), 2);
  EXPECT_EQ(wNeto->Parent(), wFilho);
  EXPECT_TRUE(wRaiz->HasChildren());
  EXPECT_FALSE(wNeto->HasChildren());
  wArvore.SetSelected(wNeto);
  EXPECT_EQ(wArvore.Selected(), wNeto);
  // With true the expansion goes down through the whole branch, and it marks even wNeto, which has
  // no children.
  wRaiz->Expand(true);
  EXPECT_TRUE(wNeto->Expanded());

  TTreeView wOutra(nullptr);
  TTreeNode* wEstranho = wOutra.AddChild(nullptr, "x");
  // A node of another tree is refused both as selection and as parent.
  EXPECT_THROW(wArvore.SetSelected(wEstranho), Exception);
  EXPECT_THROW(wArvore.AddChild(wEstranho, "y"), Exception);
  wArvore.Clear();
  // wNeto was selected until now, so clearing must drop the selection along with the nodes.
  EXPECT_EQ(wArvore.Selected(), nullptr);
  EXPECT_EQ(wArvore.Count(), 0);
}

}  // namespace TreeViewTest
}  // namespace escrita
