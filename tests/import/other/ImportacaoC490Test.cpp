// Files of analytic lines of cash-register days (C490 layout) read through the importer and confirmed
// through the review without a screen, over the readings and machines a summary (MRC) file stored:
// the nature of the CFOP, the orders after the stored rows, a line the reading already holds, a
// machine or a day the company does not have, a line out of the layout, and the same file again.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "import/other/uImportacaoMRCMGR.h"
#include "import/other/uImportacaoReducaoZC490MGR.h"
#include "import/sped/ExecucaoSpedTeste.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/DateTime.h"
#include "support/PafEcfTeste.h"

using namespace escrita;
using namespace escrita::teste::pafecf;

namespace ImportacaoC490Test_ {

const char* const cTelaRevisaoC490Teste = "TfrImportacaoReducaoZC490TreeView";

class ImportacaoC490 : public teste::TExecucaoSpedTeste {
protected:
  ImportacaoC490() : TExecucaoSpedTeste("c490") {}
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
  std::string FUltimo;

  void SetUp() override {
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    teste::NaturezasSpedTeste(Con(), {5102000, 5405000, 5933000});
    TPackagesUtil::RegistraTela("TfrImportacaoMRCTreeView",
                                ManipuladorConfirmacaoSemTela("TUtilImportacao_Sintegra_Treeview", &FRetidas));
    TPackagesUtil::RegistraTela(cTelaRevisaoC490Teste,
                                ManipuladorConfirmacaoSemTela("TUtilImportacao_Sintegra_Treeview", &FRetidas));
  }
  void TearDown() override {
    TPackagesUtil::RemoveTela(cTelaRevisaoC490Teste);
    TPackagesUtil::RemoveTela("TfrImportacaoMRCTreeView");
  }

  // The company with machine "MRC-A" number 1 and its readings of March 5th and 6th, stored by a
  // summary file as the user stores them.
  void EmpresaComLeituras(int prEmp) {
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDCODENQFED) VALUES (" +
        std::to_string(prEmp) + ", 'Empresa', 3550308, 26, '11.222.333/0001-81', 3)");
    std::vector<TLeituraMRC> wDias(2);
    for (int i = 0; i < 2; ++i) {
      wDias[i].Data = "2024030" + std::to_string(5 + i);
      wDias[i].CRZ = 10 + i;
      wDias[i].CupIni = 100 * i + 1;
      wDias[i].CupFin = wDias[i].COO = 100 * (i + 1);
      wDias[i].GTIni = 500000 + 200000 * i;
      wDias[i].GTFin = wDias[i].GTIni + 200000;
      wDias[i].Faixas = {{1, 150000, 1800, 27000}};
      wDias[i].Isentas = 50000;
    }
    std::vector<std::string> wLinhas;
    for (const auto& l : wDias) wLinhas.push_back(LinhaMRC(l));
    std::unique_ptr<TImportacaoMRCMGR> w(TImportacaoMRCMGR::CreateMgr(nullptr));
    w->SetCodEmp(prEmp);
    w->SetDataIni(EncodeDate(2024, 3, 1));
    w->SetDataFim(EncodeDate(2024, 3, 31));
    w->SetArquivos({Grava(wLinhas)});
    w->Execute();
    ASSERT_TRUE(FRetidas.empty()) << FRetidas.front();
  }
  std::unique_ptr<TImportacaoReducaoZC490MGR> Importa(int prEmp, const std::vector<std::string>& prLinhas) {
    FRetidas.clear();
    std::unique_ptr<TImportacaoReducaoZC490MGR> w(TImportacaoReducaoZC490MGR::CreateMgr(nullptr));
    w->SetCodEmp(prEmp);
    w->SetDataIni(EncodeDate(2024, 3, 1));
    w->SetDataFim(EncodeDate(2024, 3, 31));
    FUltimo = Grava(prLinhas);
    w->SetArquivos({FUltimo});
    w->Execute();
    return w;
  }
  std::vector<std::string> Analiticos(int prEmp) {
    return Linhas("SELECT CAST(Z.BDDATAREDZ AS VARCHAR(10)), C.BDORDEMTOT, T.BDCSTICMS, C.BDCODNAT, CAST(C.BDALIQTOT AS "
                  "NUMERIC(18,2)), CAST(C.BDVLROPER AS NUMERIC(18,2)), CAST(C.BDBASEICMS AS NUMERIC(18,2)), "
                  "CAST(C.BDVLRICMS AS NUMERIC(18,2)) FROM OKA_EMP_TREDZC490 C JOIN OKA_EMP_TREDZ Z ON Z.BDCODEMP = "
                  "C.BDCODEMP AND Z.BDCHAVE = C.BDCHAVE LEFT JOIN OKA_BASE_TTABCSTICMS T ON T.BDCODCSTICMS = "
                  "C.BDCODCSTICMS WHERE C.BDCODEMP = " + std::to_string(prEmp) + " ORDER BY 1, 2");
  }
  std::vector<std::string> LeiturasGravadas(int prEmp) {
    return Linhas("SELECT CAST(Z.BDDATAREDZ AS VARCHAR(10)), Z.BDORDEMMAQ, Z.BDPOSCRZ, CAST(Z.BDVALVENBRU AS "
                  "NUMERIC(18,2)) FROM OKA_EMP_TREDZ Z WHERE Z.BDCODEMP = " + std::to_string(prEmp) + " ORDER BY 1");
  }
  static std::vector<std::string> Mensagens(TImportacaoReducaoZC490MGR& w) {
    std::vector<std::string> r;
    for (const auto& i : w.GetInconsistencias()->Itens()) r.push_back(i.FMensagem);
    return r;
  }
};

// Lines of two days of one machine: each row under its stored reading, nature 5102 as 5102000, the
// orders running on after the rows the reading holds, in file order, observation code 0 none; no
// reading is made or changed.
TEST_F(ImportacaoC490, EachLineBecomesAnAnalyticRowOfItsStoredReading) {
  for (int wEmp : {3, 7}) {
    SCOPED_TRACE(wEmp);
    EmpresaComLeituras(wEmp);
    const std::vector<std::string> wAntes = Analiticos(wEmp), wLeituras = LeiturasGravadas(wEmp);
    auto w = Importa(wEmp, {"1,MRC-A,20240305,1,100,000,5102,18.00,1500.00,1500.00,270.00,0",
                            "   ",
                            "1,MRC-A,20240306,101,200,060,5405,0.00,300.00,0.00,0.00,0",
                            "1,MRC-A,20240305,1,100,040,5102,0.00,500.00,0.00,0.00,0"});
    EXPECT_TRUE(FRetidas.empty()) << FRetidas.front();
    EXPECT_EQ(Mensagens(*w), std::vector<std::string>{});
    std::vector<std::string> wEsperado = wAntes;
    const int n5 = static_cast<int>(std::count_if(wAntes.begin(), wAntes.end(), [](const std::string& s) {
      return s.rfind("2024-03-05", 0) == 0;
    }));
    const int n6 = static_cast<int>(wAntes.size()) - n5;
    wEsperado.insert(wEsperado.begin() + n5, {"2024-03-05|" + std::to_string(n5 + 1) + "|000|5102000|18|1500|1500|270",
                                              "2024-03-05|" + std::to_string(n5 + 2) + "|040|5102000|0|500|0|0"});
    wEsperado.push_back("2024-03-06|" + std::to_string(n6 + 1) + "|060|5405000|0|300|0|0");
    EXPECT_EQ(Analiticos(wEmp), wEsperado);
    // (observation code 0: none)
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM OKA_EMP_TREDZC490 WHERE BDCODEMP = " + std::to_string(wEmp) +
                     " AND BDCODOBS IS NOT NULL"),
              std::vector<std::string>{"0"});
    EXPECT_EQ(LeiturasGravadas(wEmp), wLeituras);
    ConfereLivros();
  }
}

// The same line again: reported as held by the reading, nothing written; a machine and a day the
// company does not have: reported, the rows kept back and never stored under a reading of key 0.
TEST_F(ImportacaoC490, ALineTheReadingHoldsAndRowsOfNoReadingAreNotStored) {
  EmpresaComLeituras(3);
  const std::string wLinha = "1,MRC-A,20240305,1,100,000,5102,18.00,1500.00,1500.00,270.00,0";
  Importa(3, {wLinha});
  const std::vector<std::string> wGravados = Analiticos(3);
  auto w = Importa(3, {wLinha, "9,MRC-X,20240305,1,100,000,5102,18.00,10.00,10.00,1.80,0",
                       "1,MRC-A,20240320,1,100,000,5102,18.00,10.00,10.00,1.80,0"});
  const std::vector<std::string> m = Mensagens(*w);
  const std::string wChave = Linhas("SELECT BDCHAVE FROM OKA_EMP_TREDZ WHERE BDCODEMP = 3 AND BDDATAREDZ = '2024-03-05'").at(0);
  EXPECT_EQ(m, (std::vector<std::string>{
                   "C490 - Chave " + wChave + ", CST ICMS 000, natureza 5102000, alíquota 18: registro já existe na base!",
                   "Maquina de ECF nº9, série MRC-X não cadastrada, para o registro data 05/03/2024!",
                   "Não existe lançamento de Redução Z informado para a maquina ordem 1 na data 20/03/2024!",
                   "C490 - Ordem do totalizador '1': chave do lançamento não existente na base!",
                   "C490 - Ordem do totalizador '2': chave do lançamento não existente na base!"}));
  EXPECT_EQ(FRetidas.size(), 2u);
  EXPECT_EQ(Analiticos(3), wGravados);
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM OKA_EMP_TREDZC490 WHERE BDCHAVE = 0"), std::vector<std::string>{"0"});
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM OKA_EMP_TREDZ WHERE BDCODEMP = 3"), std::vector<std::string>{"2"});
  ConfereLivros();
}

// The database refusing the question whether the reading holds the line: the run stops with the
// database's text, nothing staged or stored.
TEST_F(ImportacaoC490, AFailingStoredLineQueryStopsTheRun) {
  EmpresaComLeituras(3);
  // The column the question names taken away (with the routine that would write it).
  SQL("DROP PROCEDURE SP_COMMIT_IMP_REDZ");
  SQL("ALTER TABLE OKA_EMP_TREDZC490 ALTER COLUMN BDALIQTOT TO BDALIQTOT_X");
  auto w = Importa(3, {"1,MRC-A,20240305,1,100,000,5102,18.00,1500.00,1500.00,270.00,0"});
  EXPECT_TRUE(w->GetRecusado());
  const std::vector<std::string> m = Mensagens(*w);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].rfind("Erro ao importar o registro C490: ", 0), 0u) << m[0];
  EXPECT_NE(m[0].find("BDALIQTOT"), std::string::npos) << m[0];
  EXPECT_TRUE(FRetidas.empty());
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM OKA_EMP_TREDZC490"), std::vector<std::string>{"0"});
}

// A line of 11 or 13 fields, or a field that is no number: the layout error, nothing staged or stored,
// also of the good lines before it.
TEST_F(ImportacaoC490, ALineOutOfTheLayoutLeavesNothing) {
  EmpresaComLeituras(3);
  const std::vector<std::string> wAntes = Analiticos(3);
  const std::string wBoa = "1,MRC-A,20240305,1,100,000,5102,18.00,1500.00,1500.00,270.00,0";
  for (const std::string& wRuim : {std::string("1,MRC-A,20240305,1,100,000,5102,18.00,1500.00,1500.00,270.00"),
                                   std::string("1,MRC-A,20240305,1,100,000,5102,18.00,1500.00,1500.00,270.00,0,0"),
                                   std::string("1,MRC-A,20240305,1,100,000,5102,18.00,1.500,00,1500.00,270.00"),
                                   std::string("1,MRC-A,2024035,1,100,000,5102,18.00,1500.00,1500.00,270.00,0")}) {
    SCOPED_TRACE(wRuim);
    auto w = Importa(3, {wBoa, wRuim});
    EXPECT_TRUE(w->GetRecusado());
    const std::vector<std::string> m = Mensagens(*w);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0], "Arquivo fora do layout padrão! Arquivo: '" + std::filesystem::path(FUltimo).filename().string() +
                        "', linha 2.");
    EXPECT_EQ(Analiticos(3), wAntes);
  }
  ConfereLivros();
}

}  // namespace ImportacaoC490Test_
