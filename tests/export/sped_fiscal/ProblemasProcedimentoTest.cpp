// The problems the export procedures leave for a run: read by key, item and product-line order,
// each with the heading of its register and its key shown whole, at most the runner's limit, and
// only the rows shown removed (another run's rows untouched).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/sped_fiscal/uExportacaoSpedDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace ProblemasProcedimentoTest_ {

class ProblemasProcedimento : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  int FSeq = 0;

  // One problem row as a procedure leaves it (the procedures are the only writers of the table).
  void Problema(const char* prExecucao, int prMov, int prChave, const char* prOrdem, const char* prOrdemAux, int prCodInco,
                const char* prReg) {
    FBanco.Conexao().ExecSQL("insert into TEXPORTACAO_SPED_INCO (BDID, BDSEQ, BDMOVIMENTO, BDCHAVE, BDORDEM, "
                             "BDORDEMAUX, BDCODINCO, BDREG) values ('" + std::string(prExecucao) + "', " +
                             std::to_string(++FSeq) + ", " + std::to_string(prMov) + ", " + std::to_string(prChave) +
                             ", " + prOrdem + ", " + prOrdemAux + ", " + std::to_string(prCodInco) + ", '" + prReg + "')");
  }
  long long Restantes(const char* prExecucao) {
    return FBanco.Conexao()
        .ValorSQL("select count(*) from TEXPORTACAO_SPED_INCO where BDID = '" + std::string(prExecucao) + "'")
        .AsInt64();
  }
  std::vector<std::string> Le(const char* prExecucao, int prLimite, const std::string& prPrefixo = "") {
    TInconsistencias_KVT wLista(nullptr);
    TExportacaoSpedDBMGR::LeProblemasProcedimento(prExecucao, prLimite, prPrefixo, wLista);
    std::vector<std::string> w;
    for (const TItemInconsistencia& i : wLista.Itens()) w.push_back(i.FTitulo + " | " + i.FMensagem);
    return w;
  }
};

TEST_F(ProblemasProcedimento, InKeyAndOrderWithTheirHeadingsKeysWholeAndOnlyTheShownRemoved) {
  const std::string wSemProduto = "Linha de produto sem produto informado: o item foi exportado sem código de item.";
  const std::string wChave =
      "Chave de acesso do documento eletrônico inválida: deve ter 44 dígitos e dígito verificador correto.";
  Problema("EXP7", 0, 20, "3", "1", 2, "C170");
  Problema("EXP7", 0, 20, "1", "2", 2, "C170");
  Problema("EXP7", 1, 123456789, "null", "null", 1, "C100");
  Problema("EXP7", 2, 5, "null", "null", 1, "D999");
  Problema("EXP8", 0, 1, "null", "null", 1, "C100");
  EXPECT_EQ(Le("EXP7", 3, "Empresa 7 - "),
            (std::vector<std::string>{
                "Empresa 7 - Bloco principal não informado | Lançamento de serviço Chave:        5: " + wChave,
                "Empresa 7 - Registro C170 - Itens do documento | Lançamento de entrada Chave:       20, Ordem:    1, "
                "Ordem lançamento produto:    2: " + wSemProduto,
                "Empresa 7 - Registro C170 - Itens do documento | Lançamento de entrada Chave:       20, Ordem:    3, "
                "Ordem lançamento produto:    1: " + wSemProduto}));
  // The row beyond the limit is neither shown nor removed; the other run keeps its own.
  EXPECT_EQ(Restantes("EXP7"), 1);
  EXPECT_EQ(Restantes("EXP8"), 1);
  EXPECT_EQ(Le("EXP7", 1000), (std::vector<std::string>{"Registro C100 - Notas fiscais Entrada/Saídas | Lançamento de "
                                                         "saída Chave: 123456789: " + wChave}));
  EXPECT_EQ(Restantes("EXP7"), 0);
  EXPECT_EQ(Le("EXP7", 1000), std::vector<std::string>{});
  EXPECT_EQ(Restantes("EXP8"), 1);
}

}  // namespace ProblemasProcedimentoTest_
}  // namespace escrita
