#pragma once
// What the tests of the Redução Z record writers share: a reading staged as the importers stage it
// on the bulk header manager, the rows of a query as texts, and the ledger and orphan checks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::teste {

// A reading of machine order 3 (number 7, series "S1"), CRO 1, the day after 04/03/2024 by its CRZ.
inline void LeituraImportada(TOKA_EMP_TREDZMGR* m, int prEmp, int prChave, int prCRZ) {
  m->Append();
  m->FieldByName("BDSESSAO").SetAsInteger(m->GetSessaoImp());
  m->SetCODEMP(prEmp);
  m->SetCHAVE(prChave);
  m->SetORDEMMAQ(3);
  m->SetDATAREDZ(EncodeDate(2024, 3, 4 + prCRZ));
  m->SetPOSCRO(1);
  m->SetPOSCRZ(prCRZ);
  m->SetNUMCUPFIN(500 + prChave);
  m->SetVALVENBRU(Currency(1000));
  m->FieldByName("bdNRMAQ").SetAsInteger(7);
  m->FieldByName("bdSERIEMAQ").SetAsString("S1");
  m->Post();
}

// Each row of the query as its columns joined by "|", Null as "-".
inline std::vector<std::string> LinhasConsulta(TConexaoBanco& prConexao, const std::string& prSQL) {
  std::vector<std::string> r;
  for (const auto& l : prConexao.ConsultaSQL(prSQL)) {
    std::string s;
    for (size_t k = 0; k < l.size(); ++k) s += (k ? "|" : "") + (l[k].IsNull() ? std::string("-") : l[k].AsString());
    r.push_back(s);
  }
  return r;
}

inline void ConfereLivrosLeituras(TConexaoBanco& prConexao) {
  EXPECT_TRUE(LivrosConferem(prConexao));
  EXPECT_TRUE(VinculosTemDono(prConexao));
  const auto o = OrfaosDocumentos(prConexao);
  EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
}

}  // namespace escrita::teste
