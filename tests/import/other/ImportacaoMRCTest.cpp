// Cash-register summary files (MRC: one reading a line) read through the importer and confirmed
// through the review without a screen: the nature of the line's CFOP, rate slots of a company that
// records its ICMS and of a Simples Nacional one, exempt and not taxed sales on one line, ISS, the
// machine's initial grand total, packets of one reading and of many, and the same file again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "import/other/uImportacaoMRCMGR.h"
#include "import/other/uImportacaoPAFECFMGR.h"
#include "import/writers/uImportacaoRedZ60I.h"
#include "import/sped/ExecucaoSpedTeste.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/DateTime.h"
#include "support/ContabilizacaoLeiturasTeste.h"
#include "support/PafEcfTeste.h"

using namespace escrita;
using namespace escrita::teste::pafecf;

namespace ImportacaoMRCTest_ {

const char* const cTelaRevisaoMRCTeste = "TfrImportacaoMRCTreeView";

class ImportacaoMRC : public teste::TExecucaoSpedTeste {
protected:
  ImportacaoMRC() : TExecucaoSpedTeste("mrc") {}
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
  std::vector<std::string> FRetidasMRC;

  void SetUp() override {
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    teste::NaturezasSpedTeste(Con(), {5102000, 5405000, 5933000});
    TPackagesUtil::RegistraTela(cTelaRevisaoMRCTeste,
                                ManipuladorConfirmacaoSemTela("TUtilImportacao_Sintegra_Treeview", &FRetidasMRC));
  }
  void TearDown() override { TPackagesUtil::RemoveTela(cTelaRevisaoMRCTeste); }

  void Empresa(int prEmp, int prEnquadramento) {
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDCODENQFED) VALUES (" +
        std::to_string(prEmp) + ", 'Empresa', 3550308, 26, '11.222.333/0001-81', " + std::to_string(prEnquadramento) +
        ")");
  }
  std::unique_ptr<TImportacaoMRCMGR> Importa(int prEmp, const std::vector<TLeituraMRC>& prLeituras, int prPacote = 0,
                                             int prNatISS = 0) {
    std::vector<std::string> wLinhas;
    for (const auto& l : prLeituras) wLinhas.push_back(LinhaMRC(l));
    FRetidasMRC.clear();
    std::unique_ptr<TImportacaoMRCMGR> w(TImportacaoMRCMGR::CreateMgr(nullptr));
    w->SetCodEmp(prEmp);
    w->SetDataIni(EncodeDate(2024, 3, 1));
    w->SetDataFim(EncodeDate(2024, 3, 31));
    w->SetArquivos({Grava(wLinhas)});
    w->SetCodNatISS(prNatISS);
    w->SetPacote(prPacote);
    w->Execute();
    return w;
  }
  std::vector<std::string> Leituras(int prEmp) {
    return Linhas("SELECT CAST(Z.BDDATAREDZ AS VARCHAR(10)), Z.BDPOSCRZ, Z.BDNUMCUPINI, Z.BDNUMCUPFIN, CAST(Z.BDVALVENBRU AS "
                  "NUMERIC(18,2)), CAST(Z.BDVALGTFINAL AS NUMERIC(18,2)), CAST(Z.BDISENTASICMS AS NUMERIC(18,2)), "
                  "CAST(Z.BDNAOINCIDICMS AS NUMERIC(18,2)), CAST(Z.BDISSQN AS NUMERIC(18,2)) FROM OKA_EMP_TREDZ Z WHERE "
                  "Z.BDCODEMP = " + std::to_string(prEmp) + " ORDER BY 1");
  }
  std::vector<std::string> LinhasCFOP(int prEmp) {
    return Linhas("SELECT CAST(Z.BDDATAREDZ AS VARCHAR(10)), V.BDORDEMVARCFOP, V.BDCODNAT, CAST(V.BDALIQICMS AS "
                  "NUMERIC(18,2)), CAST(V.BDBASEICMS AS NUMERIC(18,2)), CAST(V.BDVLRICMS AS NUMERIC(18,2)), "
                  "CAST(V.BDISENTASICMS AS NUMERIC(18,2)), CAST(V.BDOUTRASICMS AS NUMERIC(18,2)), CAST(V.BDVLRCONTAB AS "
                  "NUMERIC(18,2)) FROM OKA_EMP_TREDZVARCFOP V JOIN OKA_EMP_TREDZ Z ON Z.BDCODEMP = V.BDCODEMP AND "
                  "Z.BDCHAVE = V.BDCHAVE WHERE V.BDCODEMP = " + std::to_string(prEmp) + " ORDER BY 1, 2");
  }
  std::vector<std::string> Aliquotas(int prEmp) {
    return Linhas("SELECT CAST(Z.BDDATAREDZ AS VARCHAR(10)), T.BDORDEMICMS, CAST(T.BDBASEICMS AS NUMERIC(18,2)), "
                  "CAST(T.BDALIQICMS AS NUMERIC(18,2)), CAST(T.BDVLRICMS AS NUMERIC(18,2)) FROM OKA_EMP_TREDZVARALIQ T "
                  "JOIN OKA_EMP_TREDZ Z ON Z.BDCODEMP = T.BDCODEMP AND Z.BDCHAVE = T.BDCHAVE WHERE T.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY 1, 2");
  }
};

TEST_F(ImportacaoMRC, EachLineBecomesAReadingWithItsRateRowsAndLinesByNature) {
  struct TCaso {
    const char* Nome;
    int Enquadramento;
    TLeituraMRC Leitura;
    std::vector<std::string> Leituras, CFOP, Aliquotas;
  };
  TLeituraMRC wTaxada;
  wTaxada.GTIni = 100000;
  wTaxada.GTFin = 110000;
  wTaxada.Faixas = {{2, 10000, 1700, 1700}};
  TLeituraMRC wIsenta;
  wIsenta.GTIni = 100000;
  wIsenta.GTFin = 101500;
  wIsenta.Isentas = 1000;
  wIsenta.NaoIncid = 500;
  TLeituraMRC wISS;
  wISS.GTIni = 100000;
  wISS.GTFin = 103000;
  wISS.ISS = 3000;
  const std::vector<TCaso> wCasos = {
      {"alíquota, regime normal", 3, wTaxada, {"2024-03-05|1|1|20|100|1100|0|0|0"},
       {"2024-03-05|1|5102000|17|100|17|null|null|100"}, {"2024-03-05|1|100|17|17"}},
      {"alíquota, Simples Nacional", 1, wTaxada, {"2024-03-05|1|1|20|100|1100|0|100|0"},
       {"2024-03-05|1|5102000|null|null|null|null|100|100"}, {}},
      {"isentas e não tributadas", 3, wIsenta, {"2024-03-05|1|1|20|15|1015|10|5|0"},
       {"2024-03-05|1|5102000|null|null|null|10|5|15"}, {}},
      {"ISS", 3, wISS, {"2024-03-05|1|1|20|30|1030|0|0|30"}, {"2024-03-05|1|5933000|null|null|null|30|null|30"}, {}},
  };
  int wEmp = 20;
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    Empresa(++wEmp, c.Enquadramento);
    Importa(wEmp, {c.Leitura});
    EXPECT_TRUE(FRetidasMRC.empty()) << FRetidasMRC.front();
    EXPECT_EQ(Leituras(wEmp), c.Leituras);
    EXPECT_EQ(LinhasCFOP(wEmp), c.CFOP);
    EXPECT_EQ(Aliquotas(wEmp), c.Aliquotas);
    ConfereLivros();
  }
}

// Three days of a machine, sent one reading a packet and in one packet: the same rows; the machine
// takes the initial grand total of its first day; the same file again is kept back whole.
TEST_F(ImportacaoMRC, PacketsDoNotChangeTheRowsAndAStoredDayIsNotStoredTwice) {
  std::vector<TLeituraMRC> wDias(3);
  for (int i = 0; i < 3; ++i) {
    wDias[i].Data = "2024030" + std::to_string(5 + i);
    wDias[i].CRZ = 10 + i;
    wDias[i].CupIni = 100 * i + 1;
    wDias[i].CupFin = wDias[i].COO = 100 * (i + 1);
    wDias[i].GTIni = 500000 + 10000 * i;
    wDias[i].GTFin = wDias[i].GTIni + 10000;
    wDias[i].Faixas = {{1, 6000, 1800, 1080}};
    wDias[i].Isentas = 4000;
  }
  // The exempt sales join the line of their nature (as every reading import writes them).
  const std::vector<std::string> wCFOP = {"2024-03-05|1|5102000|18|60|10,8|40|null|100",
                                          "2024-03-06|1|5102000|18|60|10,8|40|null|100",
                                          "2024-03-07|1|5102000|18|60|10,8|40|null|100"};
  for (const auto& [wEmp, wPacote] : std::vector<std::pair<int, int>>{{1, 1}, {4, 10000}}) {
    SCOPED_TRACE(wPacote);
    Empresa(wEmp, 3);
    Importa(wEmp, wDias, wPacote);
    EXPECT_TRUE(FRetidasMRC.empty()) << FRetidasMRC.front();
    EXPECT_EQ(LinhasCFOP(wEmp), wCFOP);
    EXPECT_EQ(Linhas("SELECT BDNRMAQ, BDSERIEMAQ, BDTIPOMAQ, CAST(BDVALGTINI AS NUMERIC(18,2)) FROM OKA_BASE_TCADMAQMRC "
                     "WHERE BDCODEMP = " + std::to_string(wEmp)),
              (std::vector<std::string>{"1|MRC-A|2|5000"}));
    ConfereLivros();
    auto w = Importa(wEmp, wDias, wPacote);
    int wGravadas = 0;
    for (const auto& i : w->GetInconsistencias()->Itens()) wGravadas += i.FMensagem.find("já gravada na base") != std::string::npos;
    EXPECT_EQ(wGravadas, 3);
    EXPECT_EQ(FRetidasMRC, (std::vector<std::string>{"MRC: 3 documento(s) inconsistente(s) mantido(s) na importação."}));
    EXPECT_EQ(LinhasCFOP(wEmp), wCFOP);
    ConfereLivros();
  }
}

// One day of one machine told by a PAF-ECF file (company 1) and by a summary file (company 4): the same
// reading, rate rows and per-CFOP lines.
TEST_F(ImportacaoMRC, ADayByPafEcfAndBySummaryFileGivesTheSameReading) {
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP) VALUES (1, 'PAF', 3550308, 26, "
      "'12.345.678/0001-95')");
  Empresa(4, 3);
  TPackagesUtil::RegistraTela("TfrImportacaoPAFECFTreeView",
                              ManipuladorConfirmacaoSemTela("TUtilImportacao_Sintegra_Treeview", &FRetidasMRC));
  TPackagesUtil::RegistraTela("TfrDadosInicializacaoMRC", [](const TPedidoTela& p) {
    auto* h = static_cast<TDadosInicializacaoMGR*>(p.FObjetos.at(0).FObjeto);
    h->SetNumCupIni(1);
    h->SetRetorno(true);
  });
  {
    std::unique_ptr<TImportacaoPAFECFMGR> w(TImportacaoPAFECFMGR::CreateMgr(nullptr));
    w->SetCodEmp(1);
    w->SetDataIni(EncodeDate(2024, 3, 1));
    w->SetDataFim(EncodeDate(2024, 3, 31));
    w->SetArquivos({Grava({E01("MRC-A", 1, "12345678000195", "20240305", "20240305"), E11("MRC-A", 1, 1, 20, 115000),
                           E12("MRC-A", 1, 20, 1, "20240305", 15000), E13("MRC-A", 1, "01T1700", 10000),
                           E13("MRC-A", 1, "I1", 5000), EAD()})});
    w->SetCodNat(5102000);
    w->Execute();
  }
  TPackagesUtil::RemoveTela("TfrImportacaoPAFECFTreeView");
  TPackagesUtil::RemoveTela("TfrDadosInicializacaoMRC");
  EXPECT_TRUE(FRetidasMRC.empty()) << FRetidasMRC.front();
  TLeituraMRC l;
  l.GTIni = 100000;
  l.GTFin = 115000;
  l.Faixas = {{1, 10000, 1700, 1700}};
  l.Isentas = 5000;
  Importa(4, {l});
  EXPECT_TRUE(FRetidasMRC.empty()) << FRetidasMRC.front();
  EXPECT_EQ(Leituras(1), (std::vector<std::string>{"2024-03-05|1|1|20|150|1150|50|null|null"}));
  EXPECT_EQ(Leituras(4), (std::vector<std::string>{"2024-03-05|1|1|20|150|1150|50|0|0"}));
  EXPECT_EQ(LinhasCFOP(1), LinhasCFOP(4));
  EXPECT_EQ(LinhasCFOP(1), (std::vector<std::string>{"2024-03-05|1|5102000|17|100|17|50|null|150"}));
  EXPECT_EQ(Aliquotas(1), Aliquotas(4));
  EXPECT_EQ(Aliquotas(1), (std::vector<std::string>{"2024-03-05|1|100|17|17"}));
  ConfereLivros();
  // Neither import posts the reading; the month's re-accounting gives both the same postings (the
  // value and the ICMS of the line), linked to the reading, and a second run leaves one set.
  for (int e : {1, 4}) EXPECT_TRUE(teste::LancamentosLeituras(FBanco.Conexao(), e).empty()) << e;
  for (int wVez = 1; wVez <= 2; ++wVez)
    for (int e : {1, 4}) {
      SCOPED_TRACE("empresa " + std::to_string(e) + ", vez " + std::to_string(wVez));
      teste::PlanoOnlineLeituras(FBanco.Conexao(), e);
      EXPECT_EQ(teste::RecontabilizaLeituras(e, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31)),
                std::vector<std::string>{"Processo concluido com sucesso!"});
      ConfereLivros();
      EXPECT_EQ(teste::LancamentosLeituras(FBanco.Conexao(), e),
                (std::vector<std::string>{"2024-03-05|1120|3101|150,00|2024-03-05", "2024-03-05|3150|2150|17,00|2024-03-05"}));
    }
}

}  // namespace ImportacaoMRCTest_
