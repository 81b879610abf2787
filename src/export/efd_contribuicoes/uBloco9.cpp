// Block 9 of the EFD Contribuições file.

#include "export/efd_contribuicoes/uBloco9.h"

#include "platform/enlace/StringListWriter.h"

namespace escrita::contribuicoes {

int TBloco9::GetCountBlocos() const {
  int w = 0;
  for (const TContaRegistros* c : FListaContaRegistros)
    if (c) w += c->GetQuantidadeBloco();
  return w;
}

void TBloco9::GetReg9001() {
  FListaBlocoPrinc->Add(arquivo::Linha("9001", {GetCountBlocos() < 1 ? "1" : "0"}));
  GetReg9900();
}

void TBloco9::GetReg9900() {
  for (const TContaRegistros* c : FListaContaRegistros) {
    if (!c) continue;
    for (const auto& [wRegistro, wQtd] : c->Ordenados()) {
      if (wQtd == 0) continue;
      AddLinha(*FListaBlocoPrinc, "9900", arquivo::Linha("9900", {wRegistro, std::to_string(wQtd)}));
    }
  }
  FListaBlocoPrinc->Add(arquivo::Linha("9900", {"9001", "1"}));
  // The lines of 9001, 9990 and 9999 are not counted yet; GetQuantidadeBloco adds this one.
  AddLinha(*FListaBlocoPrinc, "9900", arquivo::Linha("9900", {"9900", std::to_string(GetQuantidadeBloco() + 3)}));
  AddLinha(*FListaBlocoPrinc, "9900", arquivo::Linha("9900", {"9990", "1"}));
  AddLinha(*FListaBlocoPrinc, "9900", arquivo::Linha("9900", {"9999", "1"}));
  // 9001, 9990 and 9999 are never counted.
  FListaBlocoPrinc->Add(arquivo::Linha("9990", {std::to_string(GetQuantidadeBloco() + 3)}));
}

void TBloco9::SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) {
  prListaPrincipal.AddStrings(*FListaBlocoPrinc);
  prListaPrincipal.Add(arquivo::Linha("9999", {std::to_string(FLinhasEmDisco + prListaPrincipal.Count() + 1)}));
}

void TBloco9::LimpaDados() {
  for (TContaRegistros* c : FListaContaRegistros)
    if (c) c->Clear();
  FContaRegistros->Clear();
  FListaBlocoPrinc->Clear();
  FLinhasEmDisco = 0;
}

}  // namespace escrita::contribuicoes
