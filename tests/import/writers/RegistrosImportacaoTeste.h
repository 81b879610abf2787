#pragma once
// Test support of the register-writer tests: a note's header written by the header writer (supplier
// 45, model 55, March 2024), the review that confirms the staged headers with the server's keys and
// writes the rows hanging on them, the ledger and orphan checks, and the stored rows as texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ConsultaTeste.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::teste {

template <class TW>
int NotaRegistros(TW* w, int prEmp, int prNumero) {
  w->InicializaVariaveis();
  w->SetCodEmpLay(prEmp);
  w->SetNumDocIniLay(Variant(prNumero));
  w->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
  w->SetEspecieLay("NFE");
  w->SetSerieLay("1");
  w->SetModeloLay("55");
  w->SetAltCodTerLay(0);
  w->SetCNPJTerLay("12345678000190");
  w->SetRefLanLay(202403);
  w->SetValorNotaLay(Currency(100));
  w->SetRegistro(false, false);
  return w->GetChaveLancamento();
}

// Each staged header takes a key of the server; then the headers and prDependentes are written.
inline void ConfirmaRegistros(TDAOFactory* H, const std::vector<TDAOFactory*>& prDependentes) {
  std::vector<std::pair<int, int>> wLinhas;
  for (H->First(); !H->Eof(); H->Next())
    wLinhas.push_back({H->FN("BDCODEMP").AsInteger(), H->FN("BDCHAVE").AsInteger()});
  for (auto [e, k] : wLinhas) {
    ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)}));
    const int wNova = H->InheritsFrom("TLancamentoSaidaMGR") ? TLancamentoSaidaMGR::GetChaveLancamento(e, 0, 1)
                                                            : TLancamentoEntradaMGR::GetChaveLancamento(e, 0, 1);
    TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, wNova);
  }
  H->CommitRetanning();
  for (TDAOFactory* d : prDependentes) d->CommitRetanning();
}

inline void ConfereLivrosRegistros(TConexaoBanco& prCon) {
  EXPECT_TRUE(LivrosConferem(prCon));
  EXPECT_TRUE(VinculosTemDono(prCon));
  const auto o = OrfaosDocumentos(prCon);
  EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
}

// One text per row of prSelect, its columns joined by "|" (null as "-"), sorted.
inline std::vector<std::string> LinhasRegistros(TConexaoBanco& prCon, const std::string& prSelect) {
  std::vector<std::string> r = teste::LinhasTextoColunas(prCon, prSelect);
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace escrita::teste
