// The block M assessment over stored documents, as the user runs it: entries and exits saved on the
// screen with their PIS/COFINS product lines, the assessment of the month, then the export copying
// the stored registers (checked against the layout); a second run, a rectifying run equal to the
// regular one, a regular run over a rectifying one, another company, and the problems recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/efd_contribuicoes/TelaContribuicoes.h"
#include "export/efd_contribuicoes/blocom/uOKA_EMP_TBLOCOMGERDBMGR.h"
#include "export/efd_contribuicoes/tables/uSaldosBlocoMDBMGR.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/enlace/servidor/LogEvent.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ControleChavesTLAN.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/RegrasBlocoMContribuicoes.h"

namespace escrita::contribuicoes {
namespace ApuracaoBlocoMTest_ {

using teste::TCenarioLivros;
using teste_contribuicoes::TPasta;
using teste_contribuicoes::TTela;

std::string S(int v) { return std::to_string(v); }

std::string Utf8(const std::string& prLatin1) {
  std::string w;
  for (unsigned char ch : prLatin1) {
    if (ch < 0x80) {
      w += static_cast<char>(ch);
    } else {
      w += static_cast<char>(0xC0 | (ch >> 6));
      w += static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  return w;
}

class ApuracaoBlocoM : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};

  TConexaoBanco& C() { return FBanco.Conexao(); }
  // A goods document of the scenario as an NF-e comes: model 55, of the scenario's participant.
  static teste::TDocumentoCenario NotaFiscal(teste::TDocumentoCenario d) {
    d.Modelo = 55;
    d.Participante = TCenarioLivros::cParticipante;
    return d;
  }

  void SetUp() override {
    for (const char* s : {
             "insert into OKA_BASE_TTABCSOCIAL_4_3_5 (BDCODCSOCIAL, BDCODCSOCIALEXP) values (1, '01')",
             "insert into OKA_BASE_TTABCSOCIAL_4_3_5 (BDCODCSOCIAL, BDCODCSOCIALEXP) values (2, '02')",
             "insert into OKA_BASE_TTABCSOCIAL_4_3_5 (BDCODCSOCIAL, BDCODCSOCIALEXP) values (51, '51')",
             "insert into OKA_BASE_TTABCSOCIAL_4_3_5 (BDCODCSOCIAL, BDCODCSOCIALEXP) values (52, '52')",
             "insert into OKA_BASE_TTAB_4_3_6 (BDCODCRE_4_3_6, BDCODEXPCRE) values (101, '101')",
             "insert into OKA_BASE_TNATBCPISCOFINS (BDCODNATBC, BDREGEXP) values (1, '01')",
             "insert into OKA_BASE_TNATBCPISCOFINS (BDCODNATBC, BDREGEXP) values (2, '02')",
             "insert into OKA_BASE_TNATBCPISCOFINS (BDCODNATBC, BDREGEXP) values (13, '13')",
             "insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC) values (1, 101)",
         })
      C().ExecSQL(s);
  }
  void TearDown() override {
    EXPECT_TRUE(teste::LivrosConferem(C()));
    EXPECT_EQ(teste::DescreveOrfaos(teste::OrfaosDocumentos(C())), "");
  }
  // The EFD Contribuições parameters as the configuration screen saves them (incidence 0
  // non-cumulative, 1 cumulative, 2 both).
  void Parametros(int prEmp, int prIncidencia) {
    auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&FDono, true);
    m->getSelect_Edit(prEmp, 1);
    m->Append();
    m->SetCODEMP(prEmp);
    m->SetCODIGO(1);
    m->SetREFERENCIA(202401);
    m->SetINCTRIB(prIncidencia);
    m->SetCODCRIT(3);  // document by document
    m->Post();
  }
  // The PIS/COFINS product lines of a stored document, as the entry screen's product grid stores
  // them: (item, CST, value, base, PIS rate, COFINS rate, nature of revenue or 0).
  void Produtos(bool prSaida, int prChave,
                const std::vector<std::tuple<int, int, const char*, const char*, const char*, const char*, int>>& l) {
    for (const auto& [wItem, wCst, wValor, wBase, wAliqPis, wAliqCof, wNatRec] : l)
      C().ExecSQL(std::string("insert into ") + (prSaida ? "OKA_EMP_TMOVPROSAI" : "OKA_EMP_TMOVPROENT") +
                  " (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODCSTPIS, BDCODCSTCOF, BDVLRITEM, BDBCPIS, BDALIQPIS,"
                  " BDBCCOFINS, BDALIQCOFINS" +
                  (prSaida ? ", BDCODNATREC" : "") + ") values (7, " + S(prChave) + ", " + S(wItem) + ", 1, " +
                  S(wCst) + ", " + S(wCst) + ", " + wValor + ", " + wBase + ", " + wAliqPis + ", " + wBase + ", " +
                  wAliqCof + (prSaida ? ", " + (wNatRec ? S(wNatRec) : std::string("null")) : "") + ")");
  }
  // March 2024 of company 7: an entry whose item 1 takes credit on 600.00 (CST 50) and item 2 none
  // (CST 70); an exit whose item 1 is taxed on 1000.00 at the basic rates and item 2 is a zero-rated
  // sale of 500.00 (CST 06) of nature 101.
  void DocumentosDeMarco() {
    TCenarioLivros c(C());
    c.RegistraCadastroFederal();
    DocumentosDeMarco(c);
  }
  void DocumentosDeMarco(TCenarioLivros& c) {
    const auto wEnt = NotaFiscal(TCenarioLivros::DocumentoPadrao());
    const auto wSai = NotaFiscal(TCenarioLivros::SaidaPadrao());
    c.Grava(wEnt);
    c.Grava(wSai);
    Produtos(false, wEnt.Chave, {{1, 50, "1000", "600", "1.65", "7.60", 0}, {2, 70, "500", "0", "0", "0", 0}});
    Produtos(true, wSai.Chave, {{1, 1, "1000", "1000", "1.65", "7.60", 0}, {2, 6, "500", "0", "0", "0", 1}});
  }
  // The accounts of the tax due in the companies' on-line plan (PIS expense / payable, COFINS
  // expense / payable).
  void ContasDaApuracao() {
    C().ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV,"
                " BDCONTACREDPROV, BDCLASSIFBUSCA) values (901, 1, 'BLOCOM_PIS', 4301, 2301, '3.1')");
    C().ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV,"
                " BDCONTACREDPROV, BDCLASSIFBUSCA) values (902, 1, 'BLOCOM_COFINS', 4302, 2302, '3.1')");
  }
  // Every posting as "books debit credit value date complement", sorted.
  std::vector<std::string> Lancamentos() {
    std::vector<std::string> w;
    for (const auto& l : C().ConsultaSQL("select BDCODEMP, BDDEBITO, BDCREDITO, BDVALOR, BDDATA, BDCOMPL from"
                                         " QNAB_EMPRESAS_TLAN where BDDCTO = 'BLOCO M'"))
      w.push_back(l[0].AsStringDef() + " " + l[1].AsStringDef() + " " + l[2].AsStringDef() + " " +
                  StringReplace(FormatFloat("0.00", l[3].AsFloat()), ",", ".", {rfReplaceAll}) + " " + FormatDateTime("yyyy-mm-dd", l[4].AsDateTime()) + " " +
                  l[5].AsStringDef());
    std::sort(w.begin(), w.end());
    return w;
  }
  // The assessment of the month of the companies as the host's screen runs it; its messages.
  std::vector<std::string> Apura(const std::vector<int>& prEmps, int prRef, bool prRetificadora = false,
                                 bool prSCP = false) {
    TComponent wRun(nullptr);
    auto* wLista = new TInconsistencias_KVT(&wRun);
    auto* m = TOKA_EMP_TBLOCOMGERMGR::CreateMgr(&wRun, true);
    m->SetAjusteSCP(prSCP);
    m->SetEmpresas(prEmps);
    m->SetRefIni(prRef);
    m->SetRefFim(prRef);
    m->SetPerApu(taMensal);
    m->SetInconsistencia(wLista);
    m->SetCriarGuiaComplementar(prRetificadora);
    m->Execute(&wRun);
    return wLista->LinhasExibicao();
  }
  // The messages of the problems recorded for the head offices from prRefIni (to prRefFim), as the
  // assessment screen asks them.
  std::vector<std::string> Mensagens(const std::vector<int>& prEmps, int prRefIni, int prRefFim = 0,
                                     TLogEvent* prLog = nullptr) {
    TComponent wRun(nullptr);
    auto* wLista = new TInconsistencias_KVT(&wRun);
    auto* m = TOKA_EMP_TBLOCOMGERMGR::CreateMgr(&wRun, true);
    m->GetInconsistencias(&wRun, wLista, prEmps, prRefIni, prRefFim, prLog);
    return wLista->LinhasExibicao();
  }
  int Conta(const std::string& prTabela, const std::string& prCond = "1 = 1") {
    return static_cast<int>(C().ValorSQL("select count(*) from " + prTabela + " where " + prCond).AsInt64Def());
  }
  // The lines of 0000, F600, block M and records 1100/1300/1500/1700 of the company's file of the
  // month (2024).
  std::vector<std::string> Exporta(int prEmp, bool prRetificadora = false, int prMes = 3) {
    TPasta wPasta;
    TRespondedorRoteiro wResp;
    TInstalaRespondedor wInst(wResp);
    TTela t(wPasta.Texto(), {prEmp}, EncodeDate(2024, prMes, 1));
    t.Retificadora->SetChecked(prRetificadora);
    t.Exp->Execute();
    const std::string wBytes = wPasta.Le("SPED_CONTRIBUICOES_" + std::string(6 - S(prEmp).size(), '0') + S(prEmp) +
                                         "_" + (prMes < 10 ? "0" : "") + S(prMes) + "2024.txt");
    std::vector<std::string> w;
    for (size_t i = 0; i < wBytes.size();) {
      const size_t f = wBytes.find("\r\n", i);
      if (f == std::string::npos) break;
      if (wBytes.compare(i, 2, "|M") == 0 || wBytes.compare(i, 6, "|0000|") == 0 || wBytes.compare(i, 6, "|1100|") == 0 ||
          wBytes.compare(i, 6, "|1500|") == 0 || wBytes.compare(i, 6, "|F600|") == 0 ||
          wBytes.compare(i, 6, "|1300|") == 0 || wBytes.compare(i, 6, "|1700|") == 0)
        w.push_back(Utf8(wBytes.substr(i, f - i)));
      i = f + 2;
    }
    return w;
  }
  static bool Tem(const std::vector<std::string>& l, const std::string& x) {
    return std::find(l.begin(), l.end(), x) != l.end();
  }
  static std::string Junta(const std::vector<std::string>& l) {
    std::string w;
    for (const auto& x : l) w += x + "\n";
    return w;
  }
};

// Credits discounted from the contribution, the contribution at the basic rate, revenue without
// contribution; the file copies them; a second run leaves one set.
TEST_F(ApuracaoBlocoM, CreditContributionAndRevenueReachTheFileAndASecondRunLeavesOneSet) {
  Parametros(7, 0);
  DocumentosDeMarco();
  for (int wVez = 0; wVez < 2; ++wVez) {
    EXPECT_EQ(Apura({7}, 202403), std::vector<std::string>{});
    EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDCODMATRIZ = 7"), 1);
    EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGERREG", "BDCODEMP = 7"), 24);
    EXPECT_EQ(Conta("OKA_EMP_TBLOCOM100_500"), 2);
    EXPECT_EQ(Conta("OKA_EMP_TBLOCOM105_M505"), 2);
    EXPECT_EQ(Conta("OKA_EMP_TBLOCOM210_M610"), 2);
    EXPECT_EQ(Conta("OKA_EMP_TBLOCOM400_M800"), 2);
    EXPECT_EQ(Conta("OKA_EMP_TBLOCOM410_M810"), 2);
  }
  const std::vector<std::string> l = Exporta(7);
  // PIS: credit 600.00 x 1.65 % = 9.90 wholly discounted from 16.50; 6.60 due.
  EXPECT_TRUE(Tem(l, "|M100|101|0|600,00|1,6500|||9,90|0,00|0,00|0,00|9,90|0|9,90|0,00|")) << Junta(l);
  EXPECT_TRUE(Tem(l, "|M200|16,50|9,90|0,00|6,60|0,00|0,00|6,60|0,00|0,00|0,00|0,00|6,60|")) << Junta(l);
  EXPECT_TRUE(Tem(l, "|M210|01|1000,00|1000,00|0,00|0,00|1000,00|1,6500|0,000||16,50|0,00|0,00|0,00|0,00|16,50|"))
      << Junta(l);
  EXPECT_TRUE(Tem(l, "|M400|06|500,00|||")) << Junta(l);
  EXPECT_TRUE(Tem(l, "|M410|101|500,00|||")) << Junta(l);
  // COFINS: credit 45.60 of 76.00; 30.40 due.
  EXPECT_TRUE(Tem(l, "|M500|101|0|600,00|7,6000|||45,60|0,00|0,00|0,00|45,60|0|45,60|0,00|")) << Junta(l);
  EXPECT_TRUE(Tem(l, "|M600|76,00|45,60|0,00|30,40|0,00|0,00|30,40|0,00|0,00|0,00|0,00|30,40|")) << Junta(l);
  EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& x) { return x.rfind("|M105|", 0) == 0; }), 1);
}

// A credit larger than the contribution: partially discounted, the rest the balance; cumulative
// incidence: no credit (problem 6 with the incidence, once per line), contribution at code 51.
TEST_F(ApuracaoBlocoM, PartialCreditAndCumulativeIncidence) {
  Parametros(7, 0);
  TCenarioLivros c(C());
  c.RegistraCadastroFederal();
  const auto wEnt = NotaFiscal(TCenarioLivros::DocumentoPadrao());
  const auto wSai = NotaFiscal(TCenarioLivros::SaidaPadrao());
  c.Grava(wEnt);
  c.Grava(wSai);
  Produtos(false, wEnt.Chave, {{1, 50, "1000", "1000", "1.65", "7.60", 0}, {2, 53, "500", "500", "1.65", "7.60", 0}});
  Produtos(true, wSai.Chave, {{1, 1, "600", "600", "1.65", "7.60", 0}, {2, 1, "300", "300", "0.65", "3.00", 0}});
  Apura({7}, 202403);
  const auto v = C().ConsultaSQL("select BDVL_CRED, BDVL_CRED_DESC, BDSLD_CRED, BDIND_DESC_CRED from"
                                 " OKA_EMP_TBLOCOM100_500 where BDCODQUADRO = 11");
  ASSERT_EQ(v.size(), 1u);
  // The month's revenue is all taxed in the home market, so the CST 53 base goes whole to type 101:
  // 24.75 of credit against the non-cumulative contribution 600.00 x 1.65 % + 300.00 x 0.65 % (code
  // 02) = 11.85.
  EXPECT_DOUBLE_EQ(v[0][0].AsFloat(), 24.75);
  EXPECT_DOUBLE_EQ(v[0][1].AsFloat(), 11.85);
  EXPECT_DOUBLE_EQ(v[0][2].AsFloat(), 12.9);
  EXPECT_EQ(v[0][3].AsStringDef(), "1");
  // Codes 01 and 02 (another rate in a non-cumulative company, told as problem 7 per tax: the rates
  // differ).
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOM210_M610", "BDCODQUADRO = 19"), 2);
  EXPECT_EQ(Conta("OKA_INCON_BLOCOM", "BDCODINC = 5"), 0);
  EXPECT_EQ(Conta("OKA_INCON_BLOCOM", "BDCODINC = 7"), 2);
  EXPECT_EQ(teste::ProblemasRegrasBlocoM(Junta(Exporta(7))), std::vector<std::string>{});

  C().ExecSQL("update OKA_INT_TSPED_PIS_COFINS set BDINCTRIB = 1 where BDCODEMP = 7");
  Apura({7}, 202403);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOM100_500"), 0);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOM210_M610 m join OKA_BASE_TTABCSOCIAL_4_3_5 s on (s.BDCODCSOCIAL = m.BDCODCSOCIAL)",
                  "s.BDCODCSOCIALEXP = '51' and m.BDVL_BC_CONT = 300"),
            2);
  EXPECT_EQ(C().ValorSQL("select first 1 BDREPLACES from OKA_INCON_BLOCOM where BDCODINC = 6 order by BDORDEM")
                .AsStringDef(),
            "2 - Exclusivamente no regime cumulativo\xC2\xA8" "50");
  EXPECT_EQ(Conta("OKA_INCON_BLOCOM", "BDCODINC = 6"), 2);
  EXPECT_EQ(Conta("OKA_INCON_BLOCOM", "BDCODINC = 5"), 0);
}

// Credits of several kinds of revenue under both incidences, apportioned by the month's gross
// revenue (taxed 600, not taxed 200, cumulative 200): CST 56 and 53 split between types 101 and 201
// with the cumulative part left without credit, the rounding rest on the last kind; a presumed
// credit at an agroindustry rate whole under 106; register 0111's values, when the run hands them,
// replace the exits'; a month without revenue of the kinds leaves the credit out (problem 5).
TEST_F(ApuracaoBlocoM, CommonCreditsAreApportionedByTheMonthsRevenue) {
  Parametros(7, 2);
  for (const char* x : {"insert into OKA_BASE_TTAB_4_3_6 (BDCODCRE_4_3_6, BDCODEXPCRE) values (106, '106')",
                        "insert into OKA_BASE_TTAB_4_3_6 (BDCODCRE_4_3_6, BDCODEXPCRE) values (201, '201')",
                        "insert into OKA_BASE_TTAB_4_3_6 (BDCODCRE_4_3_6, BDCODEXPCRE) values (301, '301')"})
    C().ExecSQL(x);
  TCenarioLivros c(C());
  c.RegistraCadastroFederal();
  const auto wEnt = NotaFiscal(TCenarioLivros::DocumentoPadrao());
  const auto wSai = NotaFiscal(TCenarioLivros::SaidaPadrao());
  c.Grava(wEnt);
  c.Grava(wSai);
  Produtos(false, wEnt.Chave, {{1, 56, "1000", "1000", "1.65", "7.60", 0}, {2, 53, "333.33", "333.33", "1.65", "7.60", 0}});
  C().ExecSQL("insert into OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODCSTPIS, BDCODCSTCOF,"
              " BDVLRITEM, BDBCPIS, BDALIQPIS, BDBCCOFINS, BDALIQCOFINS) values (7, " + S(wEnt.Chave) +
              ", 1, 2, 60, 60, 100, 100, 0.99, 100, 4.56)");
  Produtos(true, wSai.Chave, {{1, 1, "600", "600", "1.65", "7.60", 0}, {2, 6, "200", "0", "0", "0", 1}});
  C().ExecSQL("insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODCSTPIS, BDCODCSTCOF,"
              " BDVLRITEM, BDBCPIS, BDALIQPIS, BDBCCOFINS, BDALIQCOFINS) values (7, " + S(wSai.Chave) +
              ", 2, 2, 1, 1, 200, 200, 0.65, 200, 3.00)");
  EXPECT_EQ(Apura({7}, 202403), std::vector<std::string>{});
  std::vector<std::string> l = Exporta(7);
  auto wCom = [&](const std::string& prInicio) {
    std::vector<std::string> w;
    for (const auto& x : l)
      if (x.rfind(prInicio, 0) == 0) w.push_back(x);
    return w;
  };
  // 1000 x 600/1000 and 333.33 x 600/1000 = 200.00 to 101; 1000 x 200/1000 and the rest of 333.33
  // (333.33 - 66.67 - 200.00 = 66.66) to 201; 200.00 and 66.67 cumulative. The non-cumulative
  // contribution of 9.90 takes the credits in type order.
  EXPECT_EQ(wCom("|M100|"), (std::vector<std::string>{
                                "|M100|101|0|800,00|1,6500|||13,20|0,00|0,00|0,00|13,20|1|9,90|3,30|",
                                "|M100|106|0|100,00|0,9900|||0,99|0,00|0,00|0,00|0,99|1|0,00|0,99|",
                                "|M100|201|0|266,66|1,6500|||4,40|0,00|0,00|0,00|4,40|1|0,00|4,40|"}))
      << Junta(l);
  EXPECT_EQ(wCom("|M105|"), (std::vector<std::string>{
                                "|M105|01|53|333,33|66,67|266,66|200,00||0,000||",
                                "|M105|01|56|1000,00|200,00|800,00|600,00||0,000||",
                                "|M105|01|60|100,00|0,00|100,00|100,00||0,000||",
                                "|M105|01|53|333,33|66,67|266,66|66,66||0,000||",
                                "|M105|01|56|1000,00|200,00|800,00|200,00||0,000||"}))
      << Junta(l);
  EXPECT_EQ(teste::ProblemasRegrasBlocoM(Junta(l)), std::vector<std::string>{});

  // Register 0111's formulas of the company's parameters, which the run evaluates and hands over:
  // all the revenue taxed in the home market, the credits whole under 101.
  C().ExecSQL("update OKA_INT_TSPED_PIS_COFINS set BDRBNCUMTRIBMI = '1000' where BDCODEMP = 7");
  EXPECT_EQ(Apura({7}, 202403), std::vector<std::string>{});
  l = Exporta(7);
  EXPECT_EQ(wCom("|M105|"), (std::vector<std::string>{"|M105|01|53|333,33|0,00|333,33|333,33||0,000||",
                                                       "|M105|01|56|1000,00|0,00|1000,00|1000,00||0,000||",
                                                       "|M105|01|60|100,00|0,00|100,00|100,00||0,000||"}))
      << Junta(l);
  EXPECT_EQ(teste::ProblemasRegrasBlocoM(Junta(l)), std::vector<std::string>{});

  // No revenue of the kinds (exports only, for credits of the home market): CST 53 left out and
  // told; CST 56 and 60 still credited.
  C().ExecSQL("update OKA_INT_TSPED_PIS_COFINS set BDRBNCUMTRIBMI = '0', BDRBNCUMEXP = '1000' where BDCODEMP = 7");
  Apura({7}, 202403);
  EXPECT_EQ(Conta("OKA_INCON_BLOCOM", "BDCODINC = 5"), 1);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOM105_M505", "BDCODCSTPIS = 53"), 0);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOM105_M505", "BDCODCSTPIS = 56 and BDVL_BC = 1000"), 1);
}

// Credits of earlier periods: an opening balance typed for 12/2023 and what February's credits
// leave are carried (records 1100/1500) and discounted in March after March's own credits, oldest
// period first (M200/M600 field 04); a second run of March the same.
TEST_F(ApuracaoBlocoM, CreditBalancesOfEarlierPeriodsAreCarriedAndDiscounted) {
  Parametros(7, 0);
  {
    auto* m = TOKA_EMP_TSALDOSBLOCOMMGR::CreateMgr(&FDono, true);
    m->GetConsulta("7");
    m->Append();
    m->SetCODEMP(7);
    m->SetCHAVE(m->GetChaveServidor(7, 0, 1));
    m->SetREFERENCIA(202401);
    m->SetREFAPUSALDO(202312);
    m->SetCODCRE_4_3_6(Variant(101));
    m->SetORIGEMCRED(Variant(0));
    m->SetCREDFISCAL_Bool(true);
    m->SetVLRCREPIS(Currency::Parse("5.00"));
    m->SetVLRCRECOFINS(Currency::Parse("23.00"));
    m->Post();
  }
  TCenarioLivros c(C());
  c.RegistraCadastroFederal();
  auto wEntFev = NotaFiscal(TCenarioLivros::DocumentoPadrao());
  wEntFev.Chave = 41;
  wEntFev.Numero = "41";
  wEntFev.Data = EncodeDate(2024, 2, 5);
  auto wSaiFev = NotaFiscal(TCenarioLivros::SaidaPadrao());
  wSaiFev.Chave = 42;
  wSaiFev.Numero = "42";
  wSaiFev.Data = EncodeDate(2024, 2, 6);
  const auto wSaiMar = NotaFiscal(TCenarioLivros::SaidaPadrao());
  c.Grava(wEntFev);
  c.Grava(wSaiFev);
  c.Grava(wSaiMar);
  Produtos(false, wEntFev.Chave, {{1, 50, "1000", "1000", "1.65", "7.60", 0}});
  Produtos(true, wSaiFev.Chave, {{1, 1, "600", "600", "1.65", "7.60", 0}});
  Produtos(true, wSaiMar.Chave, {{1, 1, "1000", "1000", "1.65", "7.60", 0}});
  // February: 16.50 of credit against 9.90 of contribution; the balance of 12/2023 untouched.
  EXPECT_EQ(Apura({7}, 202402), std::vector<std::string>{});
  EXPECT_EQ(C().ValorSQL("select count(*) from OKA_EMP_TBLOCOM1100_1500 where BDREFERENCIA = 202402 and"
                         " BDCODQUADRO = 52 and BDSLD_CRED_FIM in (5, 6.6)").AsInt64Def(),
            2);
  for (int wVez = 0; wVez < 2; ++wVez) {
    EXPECT_EQ(Apura({7}, 202403), std::vector<std::string>{});
    const auto l = Exporta(7);
    // PIS: 16.50 due less 5.00 of 12/2023 and 6.60 of 02/2024; COFINS: 76.00 less 23.00 and 30.40.
    EXPECT_TRUE(Tem(l, "|M200|16,50|0,00|11,60|4,90|0,00|0,00|4,90|0,00|0,00|0,00|0,00|4,90|")) << Junta(l);
    EXPECT_TRUE(Tem(l, "|M600|76,00|0,00|53,40|22,60|0,00|0,00|22,60|0,00|0,00|0,00|0,00|22,60|")) << Junta(l);
    EXPECT_TRUE(Tem(l, "|1100|122023|01||101|5,00|0,00|5,00|0,00|0,00|0,00|5,00|5,00|0,00|0,00|0,00|0,00|0,00|"))
        << Junta(l);
    EXPECT_TRUE(Tem(l, "|1100|022024|01||101|16,50|0,00|16,50|9,90|0,00|0,00|6,60|6,60|0,00|0,00|0,00|0,00|0,00|"))
        << Junta(l);
    EXPECT_TRUE(Tem(l, "|1500|022024|01||101|76,00|0,00|76,00|45,60|0,00|0,00|30,40|30,40|0,00|0,00|0,00|0,00|0,00|"))
        << Junta(l);
    EXPECT_EQ(teste::ProblemasRegrasBlocoM(Junta(l)), std::vector<std::string>{});
  }
  // What March posts is what is left to pay.
  EXPECT_EQ(C().ValorSQL("select BDVALOR from OKA_EMP_TBLOCOMGERREG where BDREFERENCIA = 202403 and BDCODQUADRO = 15"
                         " and BDNUMCAMPO = 13").AsFloat(),
            4.9);
}

// A rectifying run keeps the regular assessment and, equal to it, is flagged 31; a regular run
// removes both and leaves its own; another company assessed in the same run keeps its own rows;
// a company without parameters is not assessed.
TEST_F(ApuracaoBlocoM, RectifyingAndRegularRunsAndAnotherCompany) {
  Parametros(7, 0);
  Parametros(9, 0);
  DocumentosDeMarco();
  Apura({7, 9}, 202403);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER"), 2);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOM210_M610", "BDCODMATRIZ = 9"), 0);
  EXPECT_DOUBLE_EQ(C().ValorSQL("select BDVALOR from OKA_EMP_TBLOCOMGERREG where BDCODEMP = 9 and BDCODQUADRO = 15"
                                " and BDNUMCAMPO = 13").AsFloat(),
                   0.0);
  Apura({7}, 202403, true);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDCODMATRIZ = 7 and BDRETIFICADORA = 0"), 1);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDCODMATRIZ = 7 and BDRETIFICADORA = 1"), 1);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOM210_M610", "BDRETIFICADORA = 1"), 2);
  EXPECT_EQ(Conta("OKA_INCON_BLOCOM", "BDCODINC = 31"), 1);
  // The rectifying file copies the rectifying assessment.
  EXPECT_TRUE(Tem(Exporta(7, true), "|M200|16,50|9,90|0,00|6,60|0,00|0,00|6,60|0,00|0,00|0,00|0,00|6,60|"));
  // A changed document: the rectifying assessment differs and is not flagged.
  C().ExecSQL("update OKA_EMP_TMOVPROSAI set BDBCPIS = 2000 where BDCODEMP = 7 and BDORDEM = 1");
  Apura({7}, 202403, true);
  EXPECT_EQ(Conta("OKA_INCON_BLOCOM", "BDCODINC = 31"), 0);
  EXPECT_DOUBLE_EQ(C().ValorSQL("select BDVALOR from OKA_EMP_TBLOCOMGERREG where BDCODEMP = 7 and BDCODQUADRO = 15"
                                " and BDNUMCAMPO = 2 and BDRETIFICADORA = 1").AsFloat(),
                   33.0);
  // The regular run removes the regular and the rectifying assessment.
  Apura({7}, 202403);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDCODMATRIZ = 7"), 1);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOM210_M610", "BDRETIFICADORA = 1"), 0);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGERREG", "BDRETIFICADORA = 1"), 0);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDCODMATRIZ = 9"), 1);
  // Without parameters: told, nothing assessed.
  C().ExecSQL("delete from OKA_INT_TSPED_PIS_COFINS where BDCODEMP = 9");
  const auto m = Apura({9}, 202404);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].find("Empresa 9: Configuração de integração com o Sped Contribuições não informada!"),
            std::string::npos)
      << m[0];
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDREFERENCIA = 202404"), 0);
}

// The tax due posted with the assessment, in its transaction: one posting per tax, replaced by a
// second run and by re-accounting (twice), kept when the assessment fails; a rectifying assessment
// posts the difference; nothing due, nothing posted; accounts missing, told and nothing posted.
TEST_F(ApuracaoBlocoM, TheTaxDueIsPostedWithTheAssessmentAndReplacedByEveryPath) {
  Parametros(7, 0);
  Parametros(9, 0);
  ContasDaApuracao();
  DocumentosDeMarco();
  const std::vector<std::string> wEsperados{"7 4301 2301 6.60 2024-03-31 Apuração do PIS ref. 03/2024",
                                            "7 4302 2302 30.40 2024-03-31 Apuração do Cofins ref. 03/2024"};
  Apura({7, 9}, 202403);
  EXPECT_EQ(Lancamentos(), wEsperados);
  EXPECT_EQ(Conta("TOL_OKA_EMP_TBLOCOMGER", "BDCODEMP = 7 and BDREFERENCIA = 202403"), 2);
  EXPECT_EQ(Conta("TOL_OKA_EMP_TBLOCOMGER", "BDCODEMP = 9"), 0);
  EXPECT_EQ(Conta("TOL_UPDATE_CONTA u", "exists (select 1 from TOL_OKA_EMP_TBLOCOMGER v where v.BDCODEMP ="
                                        " u.BDCODEMP and v.BDCHAVE = u.BDCHAVELAN)"),
            2);
  EXPECT_TRUE(teste::LivrosConferem(C()));
  Apura({7}, 202403);
  EXPECT_EQ(Lancamentos(), wEsperados);
  EXPECT_EQ(Conta("TOL_OKA_EMP_TBLOCOMGER"), 2);

  // Re-accounting, twice: one set.
  for (int i = 0; i < 2; ++i) {
    TComponent wRun(nullptr);
    auto* wLista = new TInconsistencias_KVT(&wRun);
    auto* m = TOKA_EMP_TBLOCOMGERMGR::CreateMgr(&wRun, true);
    m->SetInconsistencia(wLista);
    EXPECT_EQ(m->ReContabiliza(7, 202401, 202412), 0);
    EXPECT_EQ(wLista->LinhasExibicao(), std::vector<std::string>{});
    EXPECT_EQ(Lancamentos(), wEsperados);
    EXPECT_EQ(Conta("TOL_OKA_EMP_TBLOCOMGER"), 2);
  }

  // A failing assessment (its code table lacks a code) leaves the earlier assessment and postings.
  C().ExecSQL("update OKA_BASE_TTABCSOCIAL_4_3_5 set BDCODCSOCIALEXP = 'X1' where BDCODCSOCIAL = 1");
  EXPECT_THROW(Apura({7}, 202403), Exception);
  EXPECT_EQ(Lancamentos(), wEsperados);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOM210_M610"), 2);
  C().ExecSQL("update OKA_BASE_TTABCSOCIAL_4_3_5 set BDCODCSOCIALEXP = '01' where BDCODCSOCIAL = 1");

  // A rectifying assessment of a larger base posts the difference; the regular run replaces both.
  C().ExecSQL("update OKA_EMP_TMOVPROSAI set BDBCPIS = 2000 where BDCODEMP = 7 and BDORDEM = 1");
  Apura({7}, 202403, true);
  std::vector<std::string> wComRetificadora = wEsperados;
  wComRetificadora.push_back("7 4301 2301 16.50 2024-03-31 Apuração retificadora do PIS ref. 03/2024");
  std::sort(wComRetificadora.begin(), wComRetificadora.end());
  EXPECT_EQ(Lancamentos(), wComRetificadora);
  Apura({7}, 202403);
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"7 4301 2301 23.10 2024-03-31 Apuração do PIS ref. 03/2024",
                                                     "7 4302 2302 30.40 2024-03-31 Apuração do Cofins ref. 03/2024"}));
  EXPECT_EQ(Conta("TOL_OKA_EMP_TBLOCOMGER"), 2);

  // Without the COFINS accounts: told, only the PIS posted.
  C().ExecSQL("delete from TCONF_CONTAS_ONLINE where BDCHAVE = 902");
  Apura({7}, 202403);
  EXPECT_EQ(Conta("QNAB_EMPRESAS_TLAN", "BDDCTO = 'BLOCO M'"), 1);
  EXPECT_EQ(C().ValorSQL("select BDREPLACES from OKA_INCON_BLOCOM where BDCODINC = 13").AsStringDef(),
            "Cofins\xC2\xA8" "BLOCOM_COFINS");
}

// Head office 7 with branch 10 and SCP 8, in March: the head office's documents (PIS 16.50 and
// COFINS 76.00 on its sale, credits 9.90 and 45.60), the branch's sale of 2000.00 (33.00 and 152.00)
// and the SCP's sale of 400.00 (6.60 and 30.40) with a service of 1000.00 to a federal body that
// withheld PIS 2.00 and COFINS 10.00 (code 6190, nature 01).
// - The head office's block M is its own with its branch's (PIS due 39.60, COFINS 182.40) and
//   never the SCP's, whatever the books; the SCP's is its own (its withholding deducted: 4.60 and
//   20.40 due), under its own code.
// - Books: with the branches' separate books the branch posts its share by the contribution of its
//   exits (2/3: 26.40 and 121.60) in its books, linked under the head office, and the head office
//   the rest (13.20 and 60.80); without them the head office posts the whole. The SCP posts in its
//   books only with the SCP option; re-accounting posts it always, also when the SCP itself is
//   re-accounted. Every path twice: one set of postings and links; ledger and orphan checks.
TEST_F(ApuracaoBlocoM, BranchesWithTheirOwnBooksAndSCPsKeepTheirValuesAndPostingsApart) {
  Parametros(7, 0);
  Parametros(8, 0);
  Parametros(10, 0);
  ContasDaApuracao();
  for (const char* x : {"insert into OKA_BASE_TIND_NAT_RET (BDCODIND_NAT_RET, BDDESCRICAO, BDREGEXP) values (1,"
                        " 'Órgãos, autarquias e fundações federais', '01')",
                        "insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF) values (6190, 'Órgão público', '6190')"})
    C().ExecSQL(x);
  TCenarioLivros c(C());
  c.RegistraCadastroFederal();
  DocumentosDeMarco(c);
  // Branch 10 of company 7, its books on the same plans.
  C().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODMATRIZ, BDCNPJEMP) values (10, 'Filial', 7,"
              " '11.444.777/0002-42')");
  C().ExecSQL("update TEMPRESAS set BDCNPJEMP = '11.444.777/0001-61' where BDCODEMP = 7");
  C().ExecSQL("update TEMPRESAS set BDCNPJEMP = '12.345.678/0001-95' where BDCODEMP = 8");
  C().ExecSQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (10, 202401, 3, 4)");
  C().ExecSQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (10, 202401, 1)");
  // The sales of the branch and of the SCP, and the SCP's service with its withholdings.
  auto Saida = [&](int prEmp, int prChave, const char* prValor) {
    C().ExecSQL("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATAEMISSAO, BDDATASAIDA, BDMODELO,"
                " BDCODTER) values (" + S(prEmp) + ", " + S(prChave) + ", '" + S(prChave) + "', '2024-03-15', "
                "'2024-03-15', 55, " + S(TCenarioLivros::cParticipante) + ")");
    C().ExecSQL("insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (" +
                S(prEmp) + ", " + S(prChave) + ", 1, " + S(TCenarioLivros::cNaturezaSaida) + ", " + prValor + ")");
    C().ExecSQL(std::string("insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODCSTPIS,"
                            " BDCODCSTCOF, BDVLRITEM, BDBCPIS, BDALIQPIS, BDBCCOFINS, BDALIQCOFINS) values (") +
                S(prEmp) + ", " + S(prChave) + ", 1, 1, 1, 1, " + prValor + ", " + prValor + ", 1.65, " + prValor +
                ", 7.6)");
  };
  Saida(10, 61, "2000");
  Saida(8, 71, "400");
  C().ExecSQL("insert into OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDTIPLAN, BDDATAEMISSAO, BDVALORNOTA,"
              " BDCODTER) values (8, 72, '72', 0, '2024-03-20', 1000, " + S(TCenarioLivros::cParticipante) + ")");
  C().ExecSQL("insert into OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (8, 72, 1, " +
              S(TCenarioLivros::cNaturezaServicoPrestado) + ", 1000)");
  C().ExecSQL("insert into OKA_EMP_TMOVSERRET (BDCODEMP, BDCHAVE, BDVLRPIS, BDVLRCOFINS, BDCODRECPIS, BDCODRECCOFINS,"
              " BDCODIND_NAT_RET) values (8, 72, 2, 10, 6190, 6190, 1)");
  auto Separado = [&](bool prSim) {
    C().ExecSQL(std::string("update or insert into OKA_BASE_TEMPPARPLA (BDCODEMP, BDREFEMP, BDCONTABILIZAFILIALSEP)"
                            " values (7, 202401, '") + (prSim ? "TRUE" : "FALSE") + "') matching (BDCODEMP, BDREFEMP)");
  };
  auto Vinculos = [&]() {
    std::vector<std::string> w;
    for (const auto& l : C().ConsultaSQL("select BDCODEMP, BDCODMATRIZ, count(*) from TOL_OKA_EMP_TBLOCOMGER"
                                         " group by 1, 2 order by 1, 2"))
      w.push_back(l[0].AsStringDef() + "|" + l[1].AsStringDef() + "|" + l[2].AsStringDef());
    return w;
  };
  auto Recontabiliza = [&](int prEmp) {
    TComponent wRun(nullptr);
    auto* wLista = new TInconsistencias_KVT(&wRun);
    auto* m = TOKA_EMP_TBLOCOMGERMGR::CreateMgr(&wRun, true);
    m->SetInconsistencia(wLista);
    EXPECT_EQ(m->ReContabiliza(prEmp, 202401, 202412), 0);
    EXPECT_EQ(wLista->LinhasExibicao(), std::vector<std::string>{});
  };
  const std::string cM200Matriz = "|M200|49,50|9,90|0,00|39,60|0,00|0,00|39,60|0,00|0,00|0,00|0,00|39,60|";
  const std::string cM600Matriz = "|M600|228,00|45,60|0,00|182,40|0,00|0,00|182,40|0,00|0,00|0,00|0,00|182,40|";
  const std::vector<std::string> cSCP{"8 4301 2301 4.60 2024-03-31 Apuração do PIS ref. 03/2024",
                                      "8 4302 2302 20.40 2024-03-31 Apuração do Cofins ref. 03/2024"};
  const std::vector<std::string> cInteira{"7 4301 2301 39.60 2024-03-31 Apuração do PIS ref. 03/2024",
                                          "7 4302 2302 182.40 2024-03-31 Apuração do Cofins ref. 03/2024"};
  const std::vector<std::string> cPartes{"10 4301 2301 26.40 2024-03-31 Apuração do PIS ref. 03/2024",
                                         "10 4302 2302 121.60 2024-03-31 Apuração do Cofins ref. 03/2024",
                                         "7 4301 2301 13.20 2024-03-31 Apuração do PIS ref. 03/2024",
                                         "7 4302 2302 60.80 2024-03-31 Apuração do Cofins ref. 03/2024"};
  auto Com = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    return a;
  };

  // No separate books, no SCP option: the head office's whole, the SCP untouched.
  std::vector<std::string> wArquivo;
  for (int wVez = 0; wVez < 2; ++wVez) {
    EXPECT_EQ(Apura({7}, 202403), std::vector<std::string>{});
    EXPECT_EQ(Lancamentos(), cInteira);
    EXPECT_EQ(Vinculos(), (std::vector<std::string>{"7|7|2"}));
    EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDCODMATRIZ = 8"), 0);
  }
  wArquivo = Exporta(7);
  EXPECT_TRUE(Tem(wArquivo, cM200Matriz)) << Junta(wArquivo);
  EXPECT_TRUE(Tem(wArquivo, cM600Matriz)) << Junta(wArquivo);
  EXPECT_EQ(teste::ProblemasRegrasBlocoM(Junta(wArquivo)), std::vector<std::string>{});

  // Separate books and the SCP option: the shares, the SCP's own assessment and postings.
  Separado(true);
  for (int wVez = 0; wVez < 2; ++wVez) {
    EXPECT_EQ(Apura({7}, 202403, false, true), std::vector<std::string>{});
    EXPECT_EQ(Lancamentos(), Com(cPartes, cSCP));
    EXPECT_EQ(Vinculos(), (std::vector<std::string>{"7|7|2", "8|8|2", "10|7|2"}));
    EXPECT_TRUE(teste::LivrosConferem(C()));
  }
  EXPECT_EQ(Exporta(7), wArquivo);
  // The SCP's assessment under its own code: its withholding stored, controlled and deducted.
  auto Valores = [&](const std::string& prSQL) {
    std::vector<std::string> w;
    for (const auto& l : C().ConsultaSQL(prSQL)) {
      std::string x;
      for (const auto& v : l) x += (x.empty() ? "" : "|") + v.AsStringDef();
      w.push_back(x);
    }
    return w;
  };
  EXPECT_EQ(Valores("select BDCODEMP, BDCODMATRIZ, BDCODQUADRO, cast(BDVALOR as numeric(18,2)) from"
                    " OKA_EMP_TBLOCOMGERREG where BDNUMCAMPO = 6 and BDCODQUADRO in (15, 33) order by 1, 3"),
            (std::vector<std::string>{"7|7|15|0", "7|7|33|0", "8|8|15|2", "8|8|33|10"}));
  EXPECT_EQ(Valores("select BDCODEMP, BDCODMATRIZ, BDCODQUADRO, cast(BDVALOR as numeric(18,2)) from"
                    " OKA_EMP_TBLOCOMGERREG where BDNUMCAMPO = 13 order by 1, 3"),
            (std::vector<std::string>{"7|7|15|39,6", "7|7|16|13,2", "7|7|33|182,4", "7|7|34|60,8", "8|8|15|4,6",
                                      "8|8|33|20,4", "10|7|16|26,4", "10|7|34|121,6"}));
  EXPECT_EQ(Valores("select BDCODEMP, BDCODMATRIZ, cast(BDVL_RET_PIS as numeric(18,2)), cast(BDVL_RET_COFINS as"
                    " numeric(18,2)) from OKA_EMP_TBLOCOMF600"),
            (std::vector<std::string>{"8|8|2|10"}));
  EXPECT_EQ(Valores("select BDCODMATRIZ, BDCODQUADRO, cast(BDVL_RET_DED as numeric(18,2)), cast(BDSLD_RET as"
                    " numeric(18,2)) from OKA_EMP_TBLOCOM1300_1700 order by 1, 2"),
            (std::vector<std::string>{"8|49|2|0", "8|50|10|0"}));

  // Re-accounting of the head office, twice, with and without separate books: SCP always.
  for (int wVez = 0; wVez < 2; ++wVez) {
    Recontabiliza(7);
    EXPECT_EQ(Lancamentos(), Com(cPartes, cSCP));
    EXPECT_EQ(Vinculos(), (std::vector<std::string>{"7|7|2", "8|8|2", "10|7|2"}));
  }
  Separado(false);
  Recontabiliza(7);
  EXPECT_EQ(Lancamentos(), Com(cInteira, cSCP));
  EXPECT_EQ(Vinculos(), (std::vector<std::string>{"7|7|2", "8|8|2"}));
  // The SCP re-accounted by itself: its own postings again, once.
  for (int wVez = 0; wVez < 2; ++wVez) {
    Recontabiliza(8);
    EXPECT_EQ(Lancamentos(), Com(cInteira, cSCP));
    EXPECT_EQ(Vinculos(), (std::vector<std::string>{"7|7|2", "8|8|2"}));
  }
  // A regular run without the SCP option leaves the SCP's assessment and postings as they were.
  EXPECT_EQ(Apura({7}, 202403), std::vector<std::string>{});
  EXPECT_EQ(Lancamentos(), Com(cInteira, cSCP));
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDCODMATRIZ = 8"), 1);
}

// Two companies assessed in one run, each with its own sale: each keeps its header, its postings in
// its own books and their links; a second run of both, and one of company 9 alone, leave one set
// each (ledger and orphan checks on the way out).
TEST_F(ApuracaoBlocoM, TwoCompaniesOfOneRunKeepTheirOwnHeadersPostingsAndLinks) {
  Parametros(7, 0);
  Parametros(9, 0);
  ContasDaApuracao();
  DocumentosDeMarco();
  C().ExecSQL("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATAEMISSAO, BDDATASAIDA) values (9, 91,"
              " '91', '2024-03-18', '2024-03-18')");
  C().ExecSQL("insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (9, 91, 1, " +
              S(TCenarioLivros::cNaturezaSaida) + ", 3000)");
  C().ExecSQL("insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODCSTPIS, BDCODCSTCOF,"
              " BDVLRITEM, BDBCPIS, BDALIQPIS, BDBCCOFINS, BDALIQCOFINS) values (9, 91, 1, 1, 1, 1, 3000, 3000, 1.65,"
              " 3000, 7.6)");
  const std::vector<std::string> wEsperados{"7 4301 2301 6.60 2024-03-31 Apuração do PIS ref. 03/2024",
                                            "7 4302 2302 30.40 2024-03-31 Apuração do Cofins ref. 03/2024",
                                            "9 4301 2301 49.50 2024-03-31 Apuração do PIS ref. 03/2024",
                                            "9 4302 2302 228.00 2024-03-31 Apuração do Cofins ref. 03/2024"};
  auto Por = [&](const char* prTabela) {
    std::vector<std::string> w;
    for (const auto& l : C().ConsultaSQL(std::string("select BDCODEMP, BDCODMATRIZ, count(*) from ") + prTabela +
                                         " group by 1, 2 order by 1, 2"))
      w.push_back(l[0].AsStringDef() + "|" + l[1].AsStringDef() + "|" + l[2].AsStringDef());
    return w;
  };
  for (const std::vector<int>& wRun : {std::vector<int>{7, 9}, std::vector<int>{7, 9}, std::vector<int>{9}}) {
    EXPECT_EQ(Apura(wRun, 202403), std::vector<std::string>{});
    EXPECT_EQ(Lancamentos(), wEsperados);
    EXPECT_EQ(Por("OKA_EMP_TBLOCOMGER"), (std::vector<std::string>{"7|7|1", "9|9|1"}));
    EXPECT_EQ(Por("TOL_OKA_EMP_TBLOCOMGER"), (std::vector<std::string>{"7|7|2", "9|9|2"}));
    EXPECT_EQ(Conta("QNAB_EMPRESAS_TLAN l", "l.BDDCTO = 'BLOCO M' and not exists (select 1 from TOL_OKA_EMP_TBLOCOMGER v"
                                           " where v.BDCODEMP = l.BDCODEMP and v.BDCHAVE = l.BDCHAVE)"),
              0);
    EXPECT_TRUE(teste::LivrosConferem(C()));
  }
}

// Shares that do not divide evenly: head office 7 (sale of 1000.00, credits 9.90 and 45.60) with
// branches 10 (333.00) and 11 (100.00) keeping books of their own. PIS due 23.64 - 9.90 = 13.74:
// branch 10 13.74 x 549.45 / 2364.45 = 3.19, branch 11 13.74 x 165 / 2364.45 = 0.96, the head
// office the rest, 9.59; COFINS 108.91 - 45.60 = 63.31: 14.71, 4.42 and 44.18. The shares add up
// to the tax due to the cent, in a rectifying run too (the difference to the regular shares).
TEST_F(ApuracaoBlocoM, TheBranchSharesOfTheTaxDueAddUpToItInCents) {
  Parametros(7, 0);
  ContasDaApuracao();
  TCenarioLivros c(C());
  c.RegistraCadastroFederal();
  const auto wEnt = NotaFiscal(TCenarioLivros::DocumentoPadrao());
  const auto wSai = NotaFiscal(TCenarioLivros::SaidaPadrao());
  c.Grava(wEnt);
  c.Grava(wSai);
  Produtos(false, wEnt.Chave, {{1, 50, "1000", "600", "1.65", "7.60", 0}});
  Produtos(true, wSai.Chave, {{1, 1, "1000", "1000", "1.65", "7.60", 0}});
  for (const auto& [wFilial, wValor] : {std::pair{10, "333"}, std::pair{11, "100"}}) {
    const std::string f = S(wFilial);
    Parametros(wFilial, 0);
    C().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODMATRIZ) values (" + f + ", 'Filial " + f + "', 7)");
    C().ExecSQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (" + f +
                ", 202401, 3, 4)");
    C().ExecSQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (" + f +
                ", 202401, 1)");
    C().ExecSQL("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATAEMISSAO, BDDATASAIDA) values (" + f +
                ", 1, '1', '2024-03-20', '2024-03-20')");
    C().ExecSQL("insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (" + f +
                ", 1, 1, " + S(TCenarioLivros::cNaturezaSaida) + ", " + wValor + ")");
    C().ExecSQL(std::string("insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODCSTPIS,"
                            " BDCODCSTCOF, BDVLRITEM, BDBCPIS, BDALIQPIS, BDBCCOFINS, BDALIQCOFINS) values (") +
                f + ", 1, 1, 1, 1, 1, " + wValor + ", " + wValor + ", 1.65, " + wValor + ", 7.6)");
  }
  C().ExecSQL("insert into OKA_BASE_TEMPPARPLA (BDCODEMP, BDREFEMP, BDCONTABILIZAFILIALSEP) values (7, 202401, 'TRUE')");
  const std::vector<std::string> wRegular{"10 4301 2301 3.19 2024-03-31 Apuração do PIS ref. 03/2024",
                                          "10 4302 2302 14.71 2024-03-31 Apuração do Cofins ref. 03/2024",
                                          "11 4301 2301 0.96 2024-03-31 Apuração do PIS ref. 03/2024",
                                          "11 4302 2302 4.42 2024-03-31 Apuração do Cofins ref. 03/2024",
                                          "7 4301 2301 9.59 2024-03-31 Apuração do PIS ref. 03/2024",
                                          "7 4302 2302 44.18 2024-03-31 Apuração do Cofins ref. 03/2024"};
  EXPECT_EQ(Apura({7}, 202403), std::vector<std::string>{});
  EXPECT_EQ(Lancamentos(), wRegular);
  EXPECT_EQ(C().ValorSQL("select sum(BDVALOR) from OKA_EMP_TBLOCOMGERREG where BDCODMATRIZ = 7 and BDCODQUADRO = 16")
                .AsCurrency(),
            C().ValorSQL("select BDVALOR from OKA_EMP_TBLOCOMGERREG where BDCODEMP = 7 and BDCODQUADRO = 15 and"
                         " BDNUMCAMPO = 13")
                .AsCurrency());
  // Branch 11's sale grows to 1100.00 and the month is assessed again as rectifying: PIS due
  // 40.14 - 9.90 = 30.24, COFINS 184.91 - 45.60 = 139.31, shared again; each book posts the
  // difference to its regular share (a share that shrinks, on the accounts swapped).
  C().ExecSQL("update OKA_EMP_TMOVPROSAI set BDVLRITEM = 1100, BDBCPIS = 1100, BDBCCOFINS = 1100 where BDCODEMP = 11");
  EXPECT_EQ(Apura({7}, 202403, true), std::vector<std::string>{});
  Currency wPis, wCof;
  for (const auto& l : C().ConsultaSQL("select BDCODQUADRO, sum(BDVALOR) from OKA_EMP_TBLOCOMGERREG where"
                                       " BDCODMATRIZ = 7 and BDRETIFICADORA = 1 and BDCODQUADRO in (16, 34) group by 1"))
    (l[0].AsInt64Def() == 16 ? wPis : wCof) = l[1].AsCurrency();
  EXPECT_EQ(wPis.ToFixed(2, '.'), "30.24");
  EXPECT_EQ(wCof.ToFixed(2, '.'), "139.31");
  // Every book's postings: the regular share and the difference of the rectifying one add up to
  // the rectifying share of that establishment.
  for (int wEst : {7, 10, 11})
    for (int q : {16, 34}) {
      SCOPED_TRACE(S(wEst) + " " + S(q));
      const Currency wPostado =
          C().ValorSQL("select sum(iif(BDDEBITO in (4301, 4302), BDVALOR, -BDVALOR)) from QNAB_EMPRESAS_TLAN where"
                       " BDDCTO = 'BLOCO M' and BDCODEMP = " + S(wEst) + " and BDDEBITO + BDCREDITO = " +
                       (q == 16 ? "6602" : "6604"))
              .AsCurrency();
      const Currency wParte = C().ValorSQL("select BDVALOR from OKA_EMP_TBLOCOMGERREG where BDCODEMP = " + S(wEst) +
                                           " and BDCODQUADRO = " + S(q) + " and BDRETIFICADORA = 1")
                                  .AsCurrency();
      EXPECT_EQ(wPostado.ToFixed(2, '.'), wParte.ToFixed(2, '.'));
    }
}

// Withholdings at the source suffered in March: a service rendered to a federal body (nature 01,
// code 6190: PIS 6.50, COFINS 30.00) and one to a private company (nature 03, code 5952: PIS 2.60,
// COFINS 12.00); a service taken with a withholding the company made as payer (not its own: left
// out). The month's contribution due after credits (PIS 6.60, COFINS 30.40) takes them oldest
// nature first; what is left is carried in 1300/1700 and deducted in April from April's sale.
// Every figure by hand; each file passes the block M and withholding rules; a second run leaves one
// set.
TEST_F(ApuracaoBlocoM, WithholdingsAtTheSourceAreDeductedAndWhatIsLeftIsCarriedToTheNextMonth) {
  Parametros(7, 0);
  for (const char* x : {"insert into OKA_BASE_TIND_NAT_RET (BDCODIND_NAT_RET, BDDESCRICAO, BDREGEXP) values (1,"
                        " 'Órgãos, autarquias e fundações federais', '01')",
                        "insert into OKA_BASE_TIND_NAT_RET (BDCODIND_NAT_RET, BDDESCRICAO, BDREGEXP) values (3,"
                        " 'Pessoas jurídicas de direito privado', '03')",
                        "insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF) values (61, 'Órgão público', '6190')",
                        "insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF) values (59, 'CSRF', '5952')"})
    C().ExecSQL(x);
  TCenarioLivros c(C());
  c.RegistraCadastroFederal();
  DocumentosDeMarco(c);
  auto wPublico = TCenarioLivros::ServicoPrestadoPadrao();
  auto wPrivado = TCenarioLivros::ServicoPrestadoPadrao();
  wPrivado.Chave = 46;
  wPrivado.Numero = "46";
  wPrivado.Data = EncodeDate(2024, 3, 12);
  auto wTomado = TCenarioLivros::ServicoTomadoPadrao();
  for (const auto* d : {&wPublico, &wPrivado, &wTomado}) c.Grava(*d);
  // The withholdings as the deductions screen of each service keeps them.
  auto Retencao = [&](int prChave, const char* prPIS, const char* prCOFINS, int prCodRec, int prNat) {
    C().ExecSQL("update or insert into OKA_EMP_TMOVSERRET (BDCODEMP, BDCHAVE, BDVLRPIS, BDVLRCOFINS, BDCODRECPIS,"
                " BDCODRECCOFINS, BDCODIND_NAT_RET) values (7, " + S(prChave) + ", " + prPIS + ", " + prCOFINS + ", " +
                S(prCodRec) + ", " + S(prCodRec) + ", " + S(prNat) + ") matching (BDCODEMP, BDCHAVE)");
  };
  Retencao(wPublico.Chave, "6.50", "30", 6190, 1);
  Retencao(wPrivado.Chave, "2.60", "12", 5952, 3);
  Retencao(wTomado.Chave, "1.30", "6", 5952, 3);

  for (int wVez = 0; wVez < 2; ++wVez) EXPECT_EQ(Apura({7}, 202403), std::vector<std::string>{});
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMF600", "BDCODMATRIZ = 7"), 2);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOM1300_1700", "BDCODMATRIZ = 7"), 4);
  const std::vector<std::string> m = Exporta(7);
  const std::vector<std::string> cMarco{
      "|F600|01|05032024|1500,00|36,50|6190|0|11222333000181|6,50|30,00|0|",
      "|F600|03|12032024|1500,00|14,60|5952|0|11222333000181|2,60|12,00|0|",
      // PIS: 16.50 - 9.90 of credit = 6.60 due, all of it withheld; COFINS 76.00 - 45.60 = 30.40.
      "|M200|16,50|9,90|0,00|6,60|6,60|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|M600|76,00|45,60|0,00|30,40|30,40|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      // Nature 01 whole (6.50), then 0.10 of nature 03: 2.50 left; COFINS 30.00 + 0.40, 11.60 left.
      "|1300|01|032024|6,50|6,50|0,00|0,00|0,00|",
      "|1300|03|032024|2,60|0,10|0,00|0,00|2,50|",
      "|1700|01|032024|30,00|30,00|0,00|0,00|0,00|",
      "|1700|03|032024|12,00|0,40|0,00|0,00|11,60|"};
  for (const auto& x : cMarco) EXPECT_TRUE(Tem(m, x)) << x << "\n" << Junta(m);
  EXPECT_EQ(std::count_if(m.begin(), m.end(), [](const std::string& x) { return x.rfind("|F600|", 0) == 0; }), 2);
  EXPECT_EQ(teste::ProblemasRegrasBlocoM(Junta(m)), std::vector<std::string>{});

  // April: a sale of 1000.00 at the basic rates (PIS 16.50, COFINS 76.00), no credit: the balances
  // of March deducted first.
  auto wAbril = NotaFiscal(TCenarioLivros::SaidaPadrao());
  wAbril.Chave = 26;
  wAbril.Numero = "26";
  wAbril.Data = EncodeDate(2024, 4, 5);
  c.Grava(wAbril);
  Produtos(true, wAbril.Chave, {{1, 1, "1000", "1000", "1.65", "7.60", 0}});
  EXPECT_EQ(Apura({7}, 202404), std::vector<std::string>{});
  const std::vector<std::string> a = Exporta(7, false, 4);
  for (const auto& x : {"|M200|16,50|0,00|0,00|16,50|2,50|0,00|14,00|0,00|0,00|0,00|0,00|14,00|",
                        "|M600|76,00|0,00|0,00|76,00|11,60|0,00|64,40|0,00|0,00|0,00|0,00|64,40|",
                        "|1300|03|032024|2,60|2,60|0,00|0,00|0,00|", "|1700|03|032024|12,00|12,00|0,00|0,00|0,00|"})
    EXPECT_TRUE(Tem(a, x)) << x << "\n" << Junta(a);
  EXPECT_EQ(std::count_if(a.begin(), a.end(), [](const std::string& x) { return x.rfind("|1300|", 0) == 0; }), 1);
  EXPECT_EQ(std::count_if(a.begin(), a.end(), [](const std::string& x) { return x.rfind("|F600|", 0) == 0; }), 0);
  EXPECT_EQ(teste::ProblemasRegrasBlocoM(Junta(a)), std::vector<std::string>{});

  // March assessed again: April's deduction does not come back into March's control.
  EXPECT_EQ(Apura({7}, 202403), std::vector<std::string>{});
  EXPECT_EQ(Exporta(7), m);
}

// A withholding whose revenue code is not registered refuses the month: nothing of it is stored.
TEST_F(ApuracaoBlocoM, AWithholdingOfAnUnregisteredRevenueCodeRefusesTheMonth) {
  Parametros(7, 0);
  TCenarioLivros c(C());
  c.RegistraCadastroFederal();
  DocumentosDeMarco(c);
  const auto wServico = TCenarioLivros::ServicoPrestadoPadrao();
  c.Grava(wServico);
  C().ExecSQL("update or insert into OKA_EMP_TMOVSERRET (BDCODEMP, BDCHAVE, BDVLRPIS, BDVLRCOFINS, BDCODRECPIS,"
              " BDCODRECCOFINS) values (7, " + S(wServico.Chave) + ", 6.5, 30, 6190, 6190) matching (BDCODEMP, BDCHAVE)");
  EXPECT_ANY_THROW(Apura({7}, 202403));
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER"), 0);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMF600"), 0);
  EXPECT_EQ(Conta("QNAB_EMPRESAS_TLAN", "BDDCTO = 'BLOCO M'"), 0);
}

// The host's date screen of a closed period: answers the dates of prDatas in turn (0: none) and
// keeps the suggestion it was opened with.
class TTelaDataContabilizacao {
public:
  explicit TTelaDataContabilizacao(std::vector<TDateTime> prDatas) : FDatas(std::move(prDatas)) {
    TPackagesUtil::RegistraTela("TfrDataContabilizacao", [this](const TPedidoTela& p) {
      ASSERT_EQ(p.FObjetos.size(), 2u);
      auto* b = dynamic_cast<TBloqueioLancamento_KVT*>(p.FObjetos[0].FComponente);
      auto* d = dynamic_cast<TDataContabilizacaoTela*>(p.FObjetos[1].FObjeto);
      ASSERT_TRUE(b && d);
      FSugestoes.push_back(FormatDateTime("yyyy-mm-dd", d->Data));
      ASSERT_FALSE(FDatas.empty()) << "tela de data aberta de novo sem resposta";
      b->SetDataContabilizacao(FDatas.front());
      FDatas.erase(FDatas.begin());
    });
  }
  ~TTelaDataContabilizacao() { TPackagesUtil::RemoveTela("TfrDataContabilizacao"); }
  std::vector<std::string> FSugestoes;

private:
  std::vector<TDateTime> FDatas;
};

// March closed for every process after its regular assessment, and a sale line of March corrected
// afterwards: the user confirms a rectifying assessment; the accounting date screen gives a date of
// the closed month (refused with the message, the screen again), then one of April, where the
// difference is posted. Company 9, assessed in the same run with its period open, is assessed as a
// regular one, not as rectifying with company 7's date.
TEST_F(ApuracaoBlocoM, AClosedPeriodIsAssessedAgainAsRectifyingWithAnAccountingDateOutsideTheLocks) {
  Parametros(7, 0);
  Parametros(9, 0);
  ContasDaApuracao();
  TCenarioLivros c(C());
  c.RegistraCadastroFederal();
  DocumentosDeMarco(c);
  EXPECT_EQ(Apura({7}, 202403), std::vector<std::string>{});
  const auto wRegular = Lancamentos();
  C().ExecSQL("insert into TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM)"
              " values (1, 7, 3, null, '2024-03-01', '2024-03-31')");
  // The taxed line of the sale corrected from 1000.00 to 1200.00.
  C().ExecSQL("update OKA_EMP_TMOVPROSAI set BDVLRITEM = 1200, BDBCPIS = 1200, BDBCCOFINS = 1200 where BDCODEMP = 7"
              " and BDCHAVE = " + S(NotaFiscal(TCenarioLivros::SaidaPadrao()).Chave) + " and BDORDEM = 1");

  TRespondedorRoteiro wResp{mrYes};
  TInstalaRespondedor wInst(wResp);
  TTelaDataContabilizacao wTela({EncodeDate(2024, 3, 20), EncodeDate(2024, 4, 10)});
  EXPECT_EQ(Apura({7, 9}, 202403), std::vector<std::string>{});
  EXPECT_EQ(wTela.FSugestoes, (std::vector<std::string>{"2024-03-01", "2024-03-01"}));
  std::vector<std::string> wTextos;
  for (const auto& d : wResp.Dialogos()) wTextos.push_back(d.FMensagem);
  ASSERT_EQ(wTextos.size(), 2u);
  EXPECT_EQ(wTextos[0].rfind("Apuração em período encerrado/bloqueado", 0), 0u) << wTextos[0];
  EXPECT_EQ(wTextos[1], "A data de contabilização não pode ser em período bloqueado.");
  EXPECT_EQ(wResp.RespostasPendentes(), 0);
  // The regular assessment stays; the rectifying one posts the difference (200.00 x 1.65 % and
  // x 7.60 %) on the date chosen.
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDCODMATRIZ = 7 and BDRETIFICADORA = 0"), 1);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDCODMATRIZ = 7 and BDRETIFICADORA = 1"), 1);
  auto wEsperados = wRegular;
  wEsperados.push_back("7 4301 2301 3.30 2024-04-10 Apuração retificadora do PIS ref. 03/2024");
  wEsperados.push_back("7 4302 2302 15.20 2024-04-10 Apuração retificadora do Cofins ref. 03/2024");
  std::sort(wEsperados.begin(), wEsperados.end());
  EXPECT_EQ(Lancamentos(), wEsperados);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDCODMATRIZ = 9 and BDRETIFICADORA = 0"), 1);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDCODMATRIZ = 9 and BDRETIFICADORA = 1"), 0);
}

// A closed period the run does not assess, each leaving the regular assessment and its postings as
// they were: the user answers "Não"; nobody is there to answer; the date screen gives no date; the
// company has no regular assessment to rectify.
TEST_F(ApuracaoBlocoM, AClosedPeriodIsNotAssessedWithoutConfirmationOrAccountingDate) {
  Parametros(7, 0);
  ContasDaApuracao();
  TCenarioLivros c(C());
  c.RegistraCadastroFederal();
  DocumentosDeMarco(c);
  C().ExecSQL("insert into TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM)"
              " values (1, 7, 3, null, '2024-03-01', '2024-03-31')");
  // No regular assessment yet: nothing to rectify, no question.
  {
    TRespondedorRoteiro wResp;
    TInstalaRespondedor wInst(wResp);
    const auto m = Apura({7}, 202403);
    EXPECT_EQ(wResp.Dialogos().size(), 0u);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].find("Empresa.: 7."), std::string::npos) << m[0];
    EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER"), 0);
  }
  C().ExecSQL("delete from TBLOQUEIO_LANCAMENTO");
  EXPECT_EQ(Apura({7}, 202403), std::vector<std::string>{});
  C().ExecSQL("insert into TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM)"
              " values (1, 7, 3, null, '2024-03-01', '2024-03-31')");
  const auto wLancamentos = Lancamentos();
  ASSERT_EQ(wLancamentos.size(), 2u);
  struct TCaso {
    const char* Nome;
    std::vector<TModalResult> Respostas;  // empty: nobody answers
    std::vector<TDateTime> Datas;
    size_t Telas;
  };
  for (const TCaso& k : {TCaso{"Não", {mrNo}, {}, 0}, TCaso{"desassistido", {}, {}, 0},
                         TCaso{"sem data", {mrYes}, {TDateTime()}, 1}}) {
    SCOPED_TRACE(k.Nome);
    TRespondedorRoteiro wResp;
    for (TModalResult r : k.Respostas) wResp.AddResposta(r);
    std::unique_ptr<TInstalaRespondedor> wInst;
    if (!k.Respostas.empty()) wInst = std::make_unique<TInstalaRespondedor>(wResp);
    TTelaDataContabilizacao wTela(k.Datas);
    const auto m = Apura({7}, 202403);
    EXPECT_EQ(wTela.FSugestoes.size(), k.Telas);
    EXPECT_EQ(m.size(), 1u);
    EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDCODMATRIZ = 7 and BDRETIFICADORA = 0"), 1);
    EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDCODMATRIZ = 7 and BDRETIFICADORA = 1"), 0);
    EXPECT_EQ(Lancamentos(), wLancamentos);
  }
}

// The problems of an assessment as messages: two entry lines of a cumulative company taking credit
// (code 6, whose template names the CST by its second placeholder before the incidence by its
// first) each with its own CST; an exit at the rate of the other regime (code 7).
TEST_F(ApuracaoBlocoM, TheProblemsOfTheAssessmentBecomeMessagesEachWithItsOwnValues) {
  Parametros(7, 1);
  ContasDaApuracao();
  TCenarioLivros c(C());
  c.RegistraCadastroFederal();
  const auto wEnt = NotaFiscal(TCenarioLivros::DocumentoPadrao());
  const auto wSai = NotaFiscal(TCenarioLivros::SaidaPadrao());
  c.Grava(wEnt);
  c.Grava(wSai);
  Produtos(false, wEnt.Chave, {{1, 50, "1000", "1000", "1.65", "7.60", 0}, {2, 53, "500", "500", "1.65", "7.60", 0}});
  Produtos(true, wSai.Chave, {{1, 1, "600", "600", "1.65", "7.60", 0}});
  Apura({7}, 202403);
  const std::string wInc = "a incidência da empresa é 2 - Exclusivamente no regime cumulativo.";
  EXPECT_EQ(Mensagens({7}, 202403),
            (std::vector<std::string>{
                "Erro: Empresa: 7 - Lançamento de Entrada chave: 15, ordem: 1, produto: 1 - Crédito de PIS/Cofins (CST 50) "
                "não aproveitado: " + wInc,
                "Erro: Empresa: 7 - Lançamento de Entrada chave: 15, ordem: 2, produto: 1 - Crédito de PIS/Cofins (CST 53) "
                "não aproveitado: " + wInc,
                // Once per tax: the PIS rate and the COFINS rate.
                "Erro: Empresa: 7 - Lançamento de Saída chave: 25, ordem: 1, produto: 1 - Saída com alíquota 1,6500 de outro "
                "regime que o da incidência da empresa (2 - Exclusivamente no regime cumulativo): apurada pela incidência.",
                "Erro: Empresa: 7 - Lançamento de Saída chave: 25, ordem: 1, produto: 1 - Saída com alíquota 7,6000 de outro "
                "regime que o da incidência da empresa (2 - Exclusivamente no regime cumulativo): apurada pela incidência."}));
  // Another reference, another company: nothing.
  EXPECT_EQ(Mensagens({7}, 202404), std::vector<std::string>{});
  EXPECT_EQ(Mensagens({9}, 202403), std::vector<std::string>{});
}

// What each problem code makes of its row, by the code's table (rows as the assessment records
// them, with templates of the database): the informative codes 3 and 12 up to 202312 only; "a¨b"
// in two placeholders in order; an accounting error skipping its plan and classification; a range
// of references.
TEST_F(ApuracaoBlocoM, EachProblemCodeBecomesItsKindOfMessage) {
  for (const char* x : {"insert into TINCONSISTENCIAS_BLOCOM (BDCODINC, BDDESCRICAO) values (3, 'Aviso #Replace1#.')",
                        "insert into TINCONSISTENCIAS_BLOCOM (BDCODINC, BDDESCRICAO) values (12, 'Nota #Replace1#.')",
                        "insert into TINCONSISTENCIAS_BLOCOM (BDCODINC, BDDESCRICAO) values (22,"
                        " 'Valor #Replace1# de #Replace2#, de novo #Replace1#.')",
                        "insert into TINCONSISTENCIAS_BLOCOM (BDCODINC, BDDESCRICAO) values (14,"
                        " 'Conta #Replace1# sem #Replace2#.')",
                        "insert into TINCONSISTENCIAS_BLOCOM (BDCODINC, BDDESCRICAO) values (23, 'Sem #Replace1#.')",
                        "insert into TINCONSISTENCIAS_BLOCOM (BDCODINC, BDDESCRICAO) values (33, 'Confira.')",
                        "update or insert into TTIPOLAN_BLOCOM (BDCODTP, BDDESCRICAO) values (3, 'Serviço')"
                        " matching (BDCODTP)"})
    C().ExecSQL(x);
  auto Linha = [&](int prRef, int prCod, const std::string& prValores, int prTp = 0) {
    C().ExecSQL("insert into OKA_INCON_BLOCOM (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDREFERENCIA, BDCODBLOCOM, BDCODTP,"
                " BDCHAVE, BDORDEM, BDORDEMPRO, BDCODINC, BDREPLACES) values (1, 7, 7, " + S(prRef) + ", 'M200', " +
                (prTp ? S(prTp) + ", 35, 2, 1" : std::string("null, null, null, null")) + ", " + S(prCod) + ", '" +
                prValores + "')");
  };
  const std::string cSep = "\xC2\xA8";
  for (int r : {202312, 202401}) {
    Linha(r, 3, "x");
    Linha(r, 12, "y");
    Linha(r, 22, "a" + cSep + "b");
    Linha(r, 14, "3" + cSep + "1.1.01" + cSep + "4301" + cSep + "BLOCOM_PIS");
    Linha(r, 23, "configuração");
    Linha(r, 33, "", 3);
  }
  struct TCaso {
    int Ini, Fim;
    std::vector<std::string> Esperadas;
  };
  const std::vector<std::string> cComuns{
      "Erro: Valor a de b, de novo a.", "Erro contábil: Conta 4301 sem BLOCOM_PIS.",
      "Erro: Empresa: 7 - Sem configuração.",
      "Atenção: Empresa: 7 - Lançamento de Serviço chave: 35, ordem: 2, serviço/produto: 1 - Confira."};
  auto Com = [&](std::vector<std::string> prAntes) {
    prAntes.insert(prAntes.end(), cComuns.begin(), cComuns.end());
    return prAntes;
  };
  for (const TCaso& k : {TCaso{202312, 0, Com({"Informativo: Aviso x.", "Informativo: Nota y."})},
                         TCaso{202401, 0, cComuns}}) {
    SCOPED_TRACE(k.Ini);
    auto w = Mensagens({7}, k.Ini, k.Fim);
    auto e = k.Esperadas;
    std::sort(w.begin(), w.end());
    std::sort(e.begin(), e.end());
    EXPECT_EQ(w, e);
  }
  // A range reads both months; its first reference decides codes 3 and 12 for all.
  EXPECT_EQ(Mensagens({7}, 202312, 202401).size(), 4 + 2 * cComuns.size());
  EXPECT_EQ(Conta("OKA_INCON_BLOCOM"), 12);
  // The rows written here stand in for the procedure's and name a service entry the company does
  // not have: they go before the orphan check.
  C().ExecSQL("delete from OKA_INCON_BLOCOM where BDCODEMP = 7");
}

// A rectifying assessment equal to the regular one: told (code 31) and then removed whole, its
// values and problems too; the regular one and its postings stay.
TEST_F(ApuracaoBlocoM, AnUnchangedRectifyingAssessmentIsRemovedAfterItsMessage) {
  Parametros(7, 0);
  ContasDaApuracao();
  DocumentosDeMarco();
  Apura({7}, 202403);
  const auto wLancamentos = Lancamentos();
  Apura({7}, 202403, true);
  ASSERT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDRETIFICADORA = 1"), 1);
  TLogEvent wLog;
  EXPECT_EQ(Mensagens({7}, 202403, 0, &wLog),
            std::vector<std::string>{"Informativo: Empresa: 7 - Apuração retificadora sem alterações em relação à "
                                     "apuração original: excluída."});
  EXPECT_FALSE(wLog.Vazio());
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDRETIFICADORA = 1"), 0);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGERREG", "BDRETIFICADORA = 1"), 0);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOM210_M610", "BDRETIFICADORA = 1"), 0);
  EXPECT_EQ(Conta("OKA_INCON_BLOCOM"), 0);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGER", "BDRETIFICADORA = 0"), 1);
  EXPECT_EQ(Conta("OKA_EMP_TBLOCOMGERREG", "BDRETIFICADORA = 0"), 24);
  EXPECT_EQ(Lancamentos(), wLancamentos);
  EXPECT_EQ(Mensagens({7}, 202403), std::vector<std::string>{});
}

// Re-accounting whose posting step fails (the books refuse the posting): the reference keeps the
// postings and links it had, the failure is told with its reason; once the books take postings
// again, re-accounting leaves one set. A reference prepared without postings reserves no keys.
TEST_F(ApuracaoBlocoM, AFailingReAccountingKeepsTheEarlierPostings) {
  Parametros(7, 0);
  Parametros(9, 0);
  ContasDaApuracao();
  DocumentosDeMarco();
  Apura({7, 9}, 202403);
  const auto wEsperados = Lancamentos();
  ASSERT_EQ(wEsperados.size(), 2u);
  const auto wBlocos9 = TControleChavesTLAN::GetBlocos(9);
  C().ExecSQL("create exception E_TESTE_LIVROS 'Livros fechados para lançamentos.'");
  C().ExecSQL("create trigger TBI_TESTE_LIVROS for QNAB_EMPRESAS_TLAN active before insert position 99 as"
              " begin if (new.BDDCTO = 'BLOCO M') then exception E_TESTE_LIVROS; end");
  auto Recontabiliza = [&](int prEmp, std::vector<std::string>& prMensagens) {
    TComponent wRun(nullptr);
    auto* wLista = new TInconsistencias_KVT(&wRun);
    auto* m = TOKA_EMP_TBLOCOMGERMGR::CreateMgr(&wRun, true);
    m->SetInconsistencia(wLista);
    const int r = m->ReContabiliza(prEmp, 202401, 202412);
    prMensagens = wLista->LinhasExibicao();
    return r;
  };
  std::vector<std::string> m;
  EXPECT_EQ(Recontabiliza(7, m), 1);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].rfind("Erro: Empresa 7 referência 3/2024: recontabilização não feita: ", 0), 0u) << m[0];
  EXPECT_NE(m[0].find("Livros fechados para lançamentos."), std::string::npos) << m[0];
  EXPECT_EQ(Lancamentos(), wEsperados);
  EXPECT_EQ(Conta("TOL_OKA_EMP_TBLOCOMGER"), 2);
  // Company 9 has nothing to post: nothing reserved, nothing refused.
  EXPECT_EQ(Recontabiliza(9, m), 0);
  EXPECT_EQ(m, std::vector<std::string>{});
  EXPECT_EQ(TControleChavesTLAN::GetBlocos(9), wBlocos9);
  C().ExecSQL("drop trigger TBI_TESTE_LIVROS");
  EXPECT_EQ(Recontabiliza(7, m), 0);
  EXPECT_EQ(Lancamentos(), wEsperados);
  EXPECT_EQ(Conta("TOL_OKA_EMP_TBLOCOMGER"), 2);
}

// Re-accounting of a head office whose branches keep books of their own from January, with its SCP
// 8 selling in February and March: the preparation of each SCP posting is told whether the company
// kept its branches' books apart at the reference before ("FALSE" at the first one of the range,
// then "TRUE"), the company's own what it keeps at the reference; the SCP's figures stay its own
// (an SCP is never split by establishment), the postings after re-accounting, twice, are those of
// the assessment. The calls are recorded by a stand-in of the preparation with its signature put in
// the copy of the database, which hands each call on to the real preparation.
TEST_F(ApuracaoBlocoM, TheSCPsPreparationInReAccountingIsToldTheBranchBooksOfTheReferenceBefore) {
  Parametros(7, 0);
  Parametros(8, 0);
  ContasDaApuracao();
  C().ExecSQL("insert into OKA_BASE_TEMPPARPLA (BDCODEMP, BDREFEMP, BDCONTABILIZAFILIALSEP) values (7, 202401, 'TRUE')");
  // The SCP's sales: 400.00 in February, 600.00 in March, at the basic rates.
  for (const auto& [wChave, wData, wValor] : std::vector<std::tuple<int, const char*, const char*>>{
           {81, "2024-02-15", "400"}, {82, "2024-03-15", "600"}}) {
    C().ExecSQL("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATAEMISSAO, BDDATASAIDA) values (8, " +
                S(wChave) + ", '" + S(wChave) + "', '" + wData + "', '" + wData + "')");
    C().ExecSQL("insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (8, " +
                S(wChave) + ", 1, " + S(TCenarioLivros::cNaturezaSaida) + ", " + wValor + ")");
    C().ExecSQL(std::string("insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODCSTPIS,"
                            " BDCODCSTCOF, BDVLRITEM, BDBCPIS, BDALIQPIS, BDBCCOFINS, BDALIQCOFINS) values (8, ") +
                S(wChave) + ", 1, 1, 1, 1, " + wValor + ", " + wValor + ", 1.65, " + wValor + ", 7.6)");
  }
  DocumentosDeMarco();
  for (int wRef : {202402, 202403}) EXPECT_EQ(Apura({7}, wRef, false, true), std::vector<std::string>{});
  const std::vector<std::string> wAssessadas{"7 4301 2301 6.60 2024-03-31 Apuração do PIS ref. 03/2024",
                                             "7 4302 2302 30.40 2024-03-31 Apuração do Cofins ref. 03/2024",
                                             "8 4301 2301 6.60 2024-02-29 Apuração do PIS ref. 02/2024",
                                             "8 4301 2301 9.90 2024-03-31 Apuração do PIS ref. 03/2024",
                                             "8 4302 2302 30.40 2024-02-29 Apuração do Cofins ref. 02/2024",
                                             "8 4302 2302 45.60 2024-03-31 Apuração do Cofins ref. 03/2024"};
  ASSERT_EQ(Lancamentos(), wAssessadas);

  // The stand-in: the real preparation under another name, and in its place one that records its
  // arguments and hands them on.
  std::string wCorpo = Trim(C().ValorSQL("select RDB$PROCEDURE_SOURCE from RDB$PROCEDURES where RDB$PROCEDURE_NAME ="
                                         " 'SP_APURACAO_BLOCOM_ONLINE'").AsStringDef());
  ASSERT_FALSE(wCorpo.empty());
  if (UpperCase(wCorpo.substr(0, 3)) == "AS\n" || UpperCase(wCorpo.substr(0, 3)) == "AS ") wCorpo = wCorpo.substr(3);
  const std::string wAssinatura = " (PCODEMP integer, PREFERENCIA integer, PCODMATRIZ integer, PRETIFICADORA integer,"
                                  " PFILIAL varchar(5), PSCP varchar(5) = 'FALSE')";
  C().ExecSQL("create procedure SP_ENSAIO_ONLINE_REAL" + wAssinatura + " as " + wCorpo);
  C().ExecSQL("create sequence SEQ_ENSAIO_ONLINE");
  C().ExecSQL("create table ENSAIO_ONLINE (BDSEQ integer, BDE integer, BDR integer, BDM integer, BDRET integer,"
              " BDFILIAL varchar(5), BDSCP varchar(5))");
  C().ExecSQL("create or alter procedure SP_APURACAO_BLOCOM_ONLINE" + wAssinatura +
              " as begin insert into ENSAIO_ONLINE values (next value for SEQ_ENSAIO_ONLINE, :PCODEMP, :PREFERENCIA,"
              " :PCODMATRIZ, :PRETIFICADORA, :PFILIAL, :PSCP);"
              " execute procedure SP_ENSAIO_ONLINE_REAL (:PCODEMP, :PREFERENCIA, :PCODMATRIZ, :PRETIFICADORA, :PFILIAL,"
              " :PSCP); end");
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    C().ExecSQL("delete from ENSAIO_ONLINE");
    TComponent wRun(nullptr);
    auto* wLista = new TInconsistencias_KVT(&wRun);
    auto* m = TOKA_EMP_TBLOCOMGERMGR::CreateMgr(&wRun, true);
    m->SetInconsistencia(wLista);
    EXPECT_EQ(m->ReContabiliza(7, 202401, 202412), 0);
    EXPECT_EQ(wLista->LinhasExibicao(), std::vector<std::string>{});
    std::vector<std::string> wChamadas;
    for (const auto& l : C().ConsultaSQL("select BDE, BDR, BDM, BDRET, BDFILIAL, BDSCP from ENSAIO_ONLINE order by BDSEQ")) {
      std::string x;
      for (const auto& v : l) x += (x.empty() ? "" : " ") + Trim(v.AsStringDef());
      wChamadas.push_back(x);
    }
    EXPECT_EQ(wChamadas, (std::vector<std::string>{"8 202402 7 0 FALSE TRUE", "7 202402 7 0 TRUE FALSE",
                                                   "8 202403 7 0 TRUE TRUE", "7 202403 7 0 TRUE FALSE"}));
    EXPECT_EQ(Lancamentos(), wAssessadas);
    EXPECT_EQ(Conta("TOL_OKA_EMP_TBLOCOMGER"), 6);
  }
}

}  // namespace ApuracaoBlocoMTest_
}  // namespace escrita::contribuicoes
