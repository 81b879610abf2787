// The binding a CreateMgr passes to the table object.

#include <gtest/gtest.h>

#include "platform/enlace/servidor/TabelaPadrao.h"

using namespace escrita;

TEST(TabelaPadrao, BindingFollowsTheFlagsOfCreateMgr) {
  struct TCaso {
    const char* Tabela;
    bool Cad, Integracao, HugeFile;
    const char* Ordem;
    const char* DataModule;
    const char* TabelaLigada;
    TTypePost TypePost;
    const char* OrdemLigada;
    bool HugeLigado;
  };
  const TCaso cCasos[] = {
      {"OKA_EMP_TMOVENT", true, false, false, "", "dmYKEmpresaCadastro", "OKA_EMP_TMOVENT", tpTable, "", false},
      {"OKA_EMP_TMOVENT", false, false, false, "", "dmYKEmpresaConsulta", "OKA_EMP_TMOVENT", tpTable, "", false},
      {"TOL_OKA_EMP_TMOVSAI_SER", false, false, false, "", "dmYKEmpresaConsulta", "TOL_OKA_EMP_TMOVSAI_SER", tpTable, "", false},
      {"OKA_BASE_TTABSITNF", true, false, false, "", "dmYKCadastro", "OKA_BASE_TTABSITNF", tpTable, "", false},
      {"OKA_BASE_TTABSITNF", false, false, false, "", "dmYKConsulta", "OKA_BASE_TTABSITNF", tpTable, "", false},
      {"OKA_EMP_TMOVENTSN", true, false, false, "BDCHAVESN", "dmYKEmpresaCadastro", "OKA_EMP_TMOVENTSN", tpMemory, "BDCHAVESN", false},
      // Import mode never passes an order field.
      {"OKA_EMP_TMOVENTSN", true, true, false, "BDCHAVESN", "dmYKEmpresaCadastro", "OKA_EMP_TMOVENTSN", tpIntegracao, "", false},
      {"OKA_EMP_TMOVSAI", true, true, true, "", "dmYKEmpresaCadastro", "TMP_OKA_EMP_TMOVSAI_TEMP", tpIntegracao, "", true},
      // The huge-file flag alone is not an import: the physical table stays bound.
      {"OKA_EMP_TMOVSAI", true, false, true, "", "dmYKEmpresaCadastro", "OKA_EMP_TMOVSAI", tpTable, "", false},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(std::string(c.Tabela) + (c.Cad ? " cad" : "") + (c.Integracao ? " int" : "") + (c.HugeFile ? " huge" : ""));
    TLigacaoTabela w = LigacaoTabela(c.Tabela, c.Cad, c.Integracao, c.HugeFile, c.Ordem);
    EXPECT_EQ(w.DataModule, c.DataModule);
    EXPECT_EQ(w.DataSet, std::string("tb") + c.Tabela);
    EXPECT_EQ(w.Tabela, c.TabelaLigada);
    EXPECT_EQ(w.TypePost, c.TypePost);
    EXPECT_EQ(w.OrderField, c.OrdemLigada);
    EXPECT_EQ(w.HugeFile, c.HugeLigado);
  }
}
