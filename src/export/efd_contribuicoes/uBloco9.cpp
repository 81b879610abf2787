// Block 9 of the EFD Contribuições file.

#include "export/efd_contribuicoes/uBloco9.h"

#include "export/efd_contribuicoes/uRegistrosEfdContribuicoes.h"
#include "platform/enlace/StringListWriter.h"

namespace escrita::contribuicoes {

int TBloco9::GetCountBlocos() const {
  int w = 0;
  for (const TContaRegistros* c : FListaContaRegistros)
    if (c) w += c->GetQuantidadeBloco();
  return w;
}

void TBloco9::GetReg9001() {
  FListaBlocoPrinc->Add(FContaRegistros->LinhaAbertura("9001", GetCountBlocos() >= 1));
  GetReg9900();
}

void TBloco9::GetReg9900() {
  for (const TContaRegistros* c : FListaContaRegistros) {
    if (!c) continue;
    for (const auto& [wRegistro, wQtd] : c->Ordenados()) {
      if (wQtd == 0) continue;
      AddLinha(registros::c9900, {wRegistro, wQtd});
    }
  }
  // Block 9's own registers: 9001 already written, 9990 and 9999 to come; the 9900 lines are those
  // counted so far and the three that follow.
  AddLinha(registros::c9900, {"9001", FContaRegistros->Quantidade("9001")});
  AddLinha(registros::c9900, {"9900", FContaRegistros->Quantidade("9900") + 3});
  AddLinha(registros::c9900, {"9990", 1});
  AddLinha(registros::c9900, {"9999", 1});
  // 9999 is a line of block 9 too: it is counted here, and written when the file is complete.
  FContaRegistros->Soma("9999");
  FListaBlocoPrinc->Add(FContaRegistros->LinhaEncerramento("9990"));
}

void TBloco9::SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) {
  prListaPrincipal.AddStrings(*FListaBlocoPrinc);
  // Every line of the file, as the writers counted them where they added them.
  int wLinhas = FContaRegistros->Total();
  for (const TContaRegistros* c : FListaContaRegistros)
    if (c) wLinhas += c->Total();
  prListaPrincipal.Add(arquivo::LinhaQuantidade("9999", wLinhas));
}

void TBloco9::LimpaDados() {
  for (TContaRegistros* c : FListaContaRegistros)
    if (c) c->Clear();
  FContaRegistros->Clear();
  FListaBlocoPrinc->Clear();
}

}  // namespace escrita::contribuicoes
