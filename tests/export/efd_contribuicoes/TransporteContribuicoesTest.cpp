// Block D of the EFD Contribuições from transport documents typed on the entry screens, with their
// transport complement saved through its manager: CT-e taken (D100 with D101/D105, equal
// documents summed, a cancelled one identified only) and rendered (D200 consolidated per model,
// day, series and CFOP, the document's PIS/COFINS apportioned to its items to the cent), under the
// D010 of their establishment, counted in block D and block 9; a second export byte-equal; the
// books stay whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/sped/uOKA_EMP_TD100.h"
#include "entries/sped/uOKA_EMP_TD500ENTDBMGR.h"
#include "entries/sped/uOKA_EMP_TD500SAIDBMGR.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/efd_contribuicoes/TelaContribuicoes.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::contribuicoes {
namespace TransporteContribuicoesTest_ {

using teste::TCenarioLivros;

// The PIS/COFINS of a transport document as its complement screen keeps them.
struct TPisCofinsD100 {
  int CstPis = 0;
  double BasePis = 0, AliqPis = 0, Pis = 0;
  int CstCof = 0;
  double BaseCof = 0, AliqCof = 0, Cof = 0;
};

class ContribuicoesTransporte : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};

  void Parametros(int prEmp) {
    auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&FDono, true);
    m->Append();
    m->SetCODEMP(prEmp);
    m->SetCODIGO(1);
    m->SetREFERENCIA(202401);
    m->SetINCTRIB(2);
    m->SetCODCRIT(3);
    m->Post();
  }
  // The transport complement of a stored document (D100 of entries or of exits), through its manager.
  void Complemento(bool prSaida, int prChave, const TPisCofinsD100& p, const std::string& prChaveCte = "") {
    TOKA_EMP_TD100PADRAO* m = prSaida ? static_cast<TOKA_EMP_TD100PADRAO*>(TOKA_EMP_TD100SAIMGR::CreateMgr(&FDono, true))
                                      : static_cast<TOKA_EMP_TD100PADRAO*>(TOKA_EMP_TD100ENTMGR::CreateMgr(&FDono, true));
    m->Append();
    m->SetCODEMP(TCenarioLivros::cEmpresa);
    m->SetCHAVE(prChave);
    if (!prChaveCte.empty()) m->SetCHAVECTE(prChaveCte);
    m->SetTIPOCTE(0);
    m->SetINDFRETE(Variant(6));  // the row of the freight-indicator table standing for "1"
    m->SetCODCSTPIS(Variant(p.CstPis));
    m->SetVL_BC_PIS(p.BasePis);
    m->SetALIQ_PIS(p.AliqPis);
    m->SetVLRPIS(p.Pis);
    m->SetCODCSTCOF(Variant(p.CstCof));
    m->SetVL_BC_COF(p.BaseCof);
    m->SetALIQ_COF(p.AliqCof);
    m->SetVLRCOFINS(p.Cof);
    if (!prSaida) {
      m->SetCODNATF(Variant(0));   // freight on sales borne by the seller
      m->SetCODNATBC(Variant(7));  // storage and freight on sales
    }
    m->Post();
  }
  // The issue date typed on the entry's header (the scenario kit types only the entry date).
  void Emissao(int prChave, int prDia) {
    FBanco.Conexao().ExecSQL("update OKA_EMP_TMOVENT set BDDATAEMISSAO = '2024-03-" + std::string(prDia < 10 ? "0" : "") +
                             std::to_string(prDia) + "' where BDCODEMP = 7 and BDCHAVE = " + std::to_string(prChave));
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  // The communication complement (D500 of entries or of exits) of a stored document, through its
  // manager: PIS/COFINS of the document, revenue type, item classification and the nature of
  // revenue (prNatRec, a row of the natures' table; 0: none).
  void ComplementoComunicacao(bool prSaida, int prChave, const TPisCofinsD100& p, int prNatRec = 0) {
    TOKA_EMP_TD500MGR* m = prSaida ? static_cast<TOKA_EMP_TD500MGR*>(TOKA_EMP_TD500SAIDBMGR::CreateMgr(&FDono, true))
                                   : static_cast<TOKA_EMP_TD500MGR*>(TOKA_EMP_TD500ENTDBMGR::CreateMgr(&FDono, true));
    m->Append();
    m->SetCODEMP(TCenarioLivros::cEmpresa);
    m->SetCHAVE(prChave);
    m->SetCODCSTPIS(Variant(p.CstPis));
    m->SetVL_BC_PIS(p.BasePis);
    m->SetALIQ_PIS(p.AliqPis);
    m->SetVLRPIS(p.Pis);
    m->SetCODCSTCOF(Variant(p.CstCof));
    m->SetVL_BC_COF(p.BaseCof);
    m->SetALIQ_COF(p.AliqCof);
    m->SetVLRCOFINS(p.Cof);
    m->SetCODNATBC(Variant(13));
    m->SetCODCLAENETEL(Variant(101));
    m->SetCODTPREC(Variant(0));  // own revenue of services provided
    if (prNatRec) m->SetCODNATREC(Variant(prNatRec));
    m->Post();
  }
  // The file of company 7 for a month (checked against the layout as it is read).
  std::string Exporta(teste_contribuicoes::TPasta& prPasta, std::vector<std::string>* prMensagens = nullptr,
                      int prAno = 2024, int prMes = 3) {
    teste_contribuicoes::TTela t(prPasta.Texto(), {7}, EncodeDate(prAno, prMes, 1));
    t.Exp->Execute();
    if (prMensagens) *prMensagens = t.Mensagens();
    char wNome[64];
    snprintf(wNome, sizeof wNome, "SPED_CONTRIBUICOES_000007_%02d%04d.txt", prMes, prAno);
    return prPasta.Le(wNome);
  }
  static std::vector<std::string> BlocoD(const std::string& prArquivo) {
    std::vector<std::string> w;
    for (const std::string& l : teste::LinhasEfd(prArquivo))
      if (l.rfind("|D", 0) == 0) w.push_back(l);
    return w;
  }
};

// Two CT-e taken with the same date, participant, series, number and model (an entry and its copy)
// give one D100 with both documents' values, and one D101/D105 with both documents' PIS/COFINS; a
// cancelled CT-e is identified only (no participant, the thirteen fields after the key empty, no
// D101/D105), and its carrier, named by no other document, stays out of 0150.
TEST_F(ContribuicoesTransporte, TakenCteSummedByDocumentAndCancelledIdentifiedOnly) {
  TCenarioLivros c(FBanco.Conexao());
  FBanco.Conexao().ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (48, 'Transportadora 48',"
                           " '27.865.757/0001-02')");
  const std::string wChaveCte = "35240311222333000181570010000000151000000158";
  for (int wChave : {15, 16}) {
    auto d = TCenarioLivros::DocumentoPadrao();
    d.Chave = wChave;
    d.Numero = "15";
    d.Modelo = 57;
    d.Serie = "1";
    d.Participante = TCenarioLivros::cParticipante;
    c.Grava(d);
    Emissao(wChave, 4);
    // 1,500.00 of freight, credit on 1,500.00 at 1.65 / 7.60.
    Complemento(false, wChave, {50, 1500, 1.65, 24.75, 50, 1500, 7.6, 114}, wChaveCte);
  }
  {
    auto d = TCenarioLivros::DocumentoPadrao();
    d.Chave = 17;
    d.Numero = "17";
    d.Modelo = 57;
    d.Serie = "1";
    d.Situacao = 2;
    d.Participante = 48;
    d.Itens = {{1, TCenarioLivros::cNatureza, "80.00"}};
    c.Grava(d);
    Emissao(17, 6);
    Complemento(false, 17, {50, 80, 1.65, 1.32, 50, 80, 7.6, 6.08});
  }
  ConfereLivros();
  c.RegistraCadastroFederal();
  Parametros(7);
  teste_contribuicoes::TPasta wPasta;
  const std::string wArquivo = Exporta(wPasta);
  const std::vector<std::string> wD = BlocoD(wArquivo);
  ASSERT_EQ(wD.size(), 7u) << wArquivo;
  EXPECT_EQ(wD[0], "|D001|0|");
  EXPECT_EQ(wD[1].rfind("|D010|", 0), 0u);
  EXPECT_EQ(wD[2], "|D100|0|1|45|57|00|1||15|" + wChaveCte + "|04032024|05032024|0||3000,00|0,00|1|3000,00|0,00|0,00|"
                   "0,00|||");
  EXPECT_EQ(wD[3], "|D101|0|3000,00|50|07|3000,00|1,6500|49,50||");
  EXPECT_EQ(wD[4], "|D105|0|3000,00|50|07|3000,00|7,6000|228,00||");
  EXPECT_EQ(wD[5], "|D100|0|1||57|02|1||17|||||||||||||||");
  EXPECT_EQ(wD[6], "|D990|7|");
  for (const char* l : {"|9900|D100|2|", "|9900|D101|1|", "|9900|D105|1|", "|9900|D010|1|"})
    EXPECT_NE(wArquivo.find(l), std::string::npos) << l;
  // The participant of the D100 is registered in block 0, the cancelled one's not.
  EXPECT_NE(wArquivo.find("|0150|45|"), std::string::npos) << wArquivo;
  EXPECT_EQ(wArquivo.find("|0150|48|"), std::string::npos) << wArquivo;
  for (const auto& [wCNPJ, e] : teste::ParticipantesEfdContribuicoes(wArquivo)) EXPECT_EQ(e.Declarados, e.Citados) << wCNPJ;
  // The same export again: the same bytes.
  teste_contribuicoes::TPasta wOutra;
  EXPECT_EQ(Exporta(wOutra), wArquivo);
}

// CT-e rendered on one day, model 57, series 1, the same CFOP, numbered 15, 12 and 20: one D200 from
// 12 to 20 with their values; the document of 3.00 whose PIS base is 1.00 in three items of 1.00
// gives its items 0.33, 0.33 and 0.34, so that D201/D205 carry the documents' figures to the cent.
TEST_F(ContribuicoesTransporte, RenderedCteOfADayConsolidatedAndApportionedToTheCent) {
  TCenarioLivros c(FBanco.Conexao());
  struct TCte {
    int Numero;
    std::vector<teste::TItemCenario> Itens;
    TPisCofinsD100 Pis;
  };
  const std::vector<TCte> wCtes{
      {15, {{1, TCenarioLivros::cNaturezaSaida, "100.00"}}, {1, 100, 1.65, 1.65, 1, 100, 7.6, 7.6}},
      {12,
       {{1, TCenarioLivros::cNaturezaSaida, "1.00"}, {2, TCenarioLivros::cNaturezaSaida, "1.00"},
        {3, TCenarioLivros::cNaturezaSaida, "1.00"}},
       {1, 1, 1.65, 0.02, 1, 1, 7.6, 0.08}},
      {20, {{1, TCenarioLivros::cNaturezaSaida, "200.00"}}, {1, 200, 1.65, 3.30, 1, 200, 7.6, 15.20}},
      {30,
       {{1, TCenarioLivros::cNaturezaSaida, "1.50"}, {2, TCenarioLivros::cNaturezaSaida, "1.50"}},
       {1, 1, 1.65, 0.03, 1, 1, 7.6, 0.13}}};
  for (const TCte& t : wCtes) {
    auto d = TCenarioLivros::SaidaPadrao();
    if (t.Numero == 30) d.Data = EncodeDate(2024, 3, 6);
    d.Chave = 100 + t.Numero;
    d.Numero = std::to_string(t.Numero);
    d.Modelo = 57;
    d.Serie = "1";
    d.Itens = t.Itens;
    c.Grava(d);
    Complemento(true, d.Chave, t.Pis);
  }
  ConfereLivros();
  c.RegistraCadastroFederal();
  Parametros(7);
  teste_contribuicoes::TPasta wPasta;
  const std::string wArquivo = Exporta(wPasta);
  const std::vector<std::string> wD = BlocoD(wArquivo);
  ASSERT_EQ(wD.size(), 9u) << wArquivo;
  EXPECT_EQ(wD[0], "|D001|0|");
  EXPECT_EQ(wD[1].rfind("|D010|", 0), 0u);
  EXPECT_EQ(wD[2], "|D200|57|00|1||12|20|5102|05032024|303,00|0,00|");
  // Bases 100.00 + 1.00 + 200.00 and values 1.65 + 0.02 + 3.30: the small document's base is not
  // 0.99 nor its value 0.03.
  EXPECT_EQ(wD[3], "|D201|01|303,00|301,00|1,6500|4,97||");
  EXPECT_EQ(wD[4], "|D205|01|303,00|301,00|7,6000|22,88||");
  // The next day: a document of 3.00 in two items of 1.50 with PIS 0.03 and COFINS 0.13, whose
  // halves of a cent round up: its D201/D205 values stay the document's.
  EXPECT_EQ(wD[5], "|D200|57|00|1||30|30|5102|06032024|3,00|0,00|");
  EXPECT_EQ(wD[6], "|D201|01|3,00|1,00|1,6500|0,03||");
  EXPECT_EQ(wD[7], "|D205|01|3,00|1,00|7,6000|0,13||");
  EXPECT_EQ(wD[8], "|D990|9|");
  EXPECT_NE(wArquivo.find("|9900|D200|2|"), std::string::npos);
  EXPECT_NE(wArquivo.find("|9900|D201|2|"), std::string::npos);
}

// A CT-e rendered without contribution (CST 06) whose nature of revenue, picked from its table, is
// 999: its D201/D205 and its revenue in M400/M410 and M800/M810 under the nature's number.
TEST_F(ContribuicoesTransporte, RenderedCteWithoutContributionFeedsBlockMUnderItsNature) {
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDDESCRICAO) values (41, 999, "
                           "'Outras')");
  TCenarioLivros c(FBanco.Conexao());
  auto d = TCenarioLivros::SaidaPadrao();
  d.Chave = 115;
  d.Numero = "15";
  d.Modelo = 57;
  d.Serie = "1";
  d.Itens = {{1, TCenarioLivros::cNaturezaSaida, "100.00"}};
  c.Grava(d);
  Complemento(true, d.Chave, {6, 0, 0, 0, 6, 0, 0, 0});
  FBanco.Conexao().ExecSQL("update OKA_EMP_TD100SAI set BDCODNATREC = 41 where BDCODEMP = 7");
  ConfereLivros();
  c.RegistraCadastroFederal();
  Parametros(7);
  teste_contribuicoes::TPasta wPasta;
  const std::string wArquivo = Exporta(wPasta);
  std::vector<std::string> wM;
  for (const std::string& l : teste::LinhasEfd(wArquivo))
    if (l.rfind("|D20", 0) == 0 || l.rfind("|M4", 0) == 0 || l.rfind("|M8", 0) == 0) wM.push_back(l);
  EXPECT_EQ(wM, (std::vector<std::string>{"|D200|57|00|1||15|15|5102|05032024|100,00|0,00|",
                                          "|D201|06|100,00|0,00|0,0000|0,00||", "|D205|06|100,00|0,00|0,0000|0,00||",
                                          "|M400|06|100,00|||", "|M410|999|100,00|||", "|M800|06|100,00|||",
                                          "|M810|999|100,00|||"}))
      << wArquivo;
  ConfereLivros();
}

// Communication services taken: an NFCom (model 62) entered up to 30/06/2024 is declared as model
// 55, from 01/07/2024 as 62; the D500 gains the document's key from April 2025 (after VL_COFINS).
TEST_F(ContribuicoesTransporte, TakenCommunicationDocumentsByDate) {
  struct TCaso {
    TDateTime Entrada;
    const char* Modelo;
    bool ComChave;
  };
  const std::vector<TCaso> wCasos{{EncodeDate(2024, 6, 30), "55", false},
                                  {EncodeDate(2024, 7, 1), "62", false},
                                  {EncodeDate(2025, 3, 31), "62", false},
                                  {EncodeDate(2025, 4, 1), "62", true}};
  TCenarioLivros c(FBanco.Conexao());
  const std::string wChave = "35240611222333000181620010000000501000000508";
  int wNumero = 50;
  for (const TCaso& k : wCasos) {
    auto d = TCenarioLivros::DocumentoPadrao();
    d.Chave = wNumero;
    d.Numero = std::to_string(wNumero++);
    d.Modelo = 62;
    d.Serie = "1";
    d.Data = k.Entrada;
    d.ChaveNFe = wChave;
    d.Participante = TCenarioLivros::cParticipante;
    d.Itens = {{1, TCenarioLivros::cNatureza, "120.00"}};
    c.Grava(d);
    ComplementoComunicacao(false, d.Chave, {50, 120, 1.65, 1.98, 50, 120, 7.6, 9.12});
  }
  ConfereLivros();
  c.RegistraCadastroFederal();
  Parametros(7);
  for (size_t i = 0; i < wCasos.size(); ++i) {
    const TCaso& k = wCasos[i];
    SCOPED_TRACE(DateToStr(k.Entrada));
    teste_contribuicoes::TPasta wPasta;
    const std::string wArquivo = Exporta(wPasta, nullptr, YearOf(k.Entrada), MonthOf(k.Entrada));
    const std::vector<std::string> wD = BlocoD(wArquivo);
    ASSERT_EQ(wD.size(), 6u) << wArquivo;
    const std::string wDia = FormatDateTime("ddmmyyyy", k.Entrada);
    EXPECT_EQ(wD[2], std::string("|D500|0|1|45|") + k.Modelo + "|00|1||" + std::to_string(50 + i) + "||" + wDia +
                         "|120,00|0,00|120,00|0,00|0,00|0,00|0,00|0,00||1,98|9,12|" + (k.ComChave ? wChave + "|" : ""));
    EXPECT_EQ(wD[3], "|D501|50|120,00|13|120,00|1,6500|1,98||");
    EXPECT_EQ(wD[4], "|D505|50|120,00|13|120,00|7,6000|9,12||");
  }
}

// Telephone bills provided on the 3rd and the 17th, same model, municipality, series and revenue
// type: one D600 of two documents from the 3rd to the 17th. The first bill's item comes in three
// product lines: its ICMS counts once, its values and ICMS bases by line. A COFINS CST 06 has its
// own D605.
TEST_F(ContribuicoesTransporte, ProvidedCommunicationBillsConsolidated) {
  TCenarioLivros c(FBanco.Conexao());
  for (int n : {3, 17}) {
    auto d = TCenarioLivros::SaidaPadrao();
    d.Chave = 200 + n;
    d.Numero = std::to_string(200 + n);
    d.Modelo = 22;
    d.Serie = "1";
    d.Data = EncodeDate(2024, 3, n);
    d.Itens = {{1, TCenarioLivros::cNaturezaSaida, n == 3 ? "100.00" : "50.00"}};
    c.Grava(d);
  }
  // The first bill: ICMS 25.00 of its item, three product lines of the item as the product grid
  // keeps them; the second: its PIS/COFINS in the communication complement.
  FBanco.Conexao().ExecSQL("update OKA_EMP_TMOVSAIITENS set BDBASEICMS = 100, BDVLRICMS = 25 where BDCODEMP = 7 and "
                           "BDCHAVE = 203");
  for (int p : {1, 2, 3})
    FBanco.Conexao().ExecSQL("insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, "
                             "BDVLRITEM, BDBCICMS, BDVLRICMS, BDCODCSTPIS, BDBCPIS, BDALIQPIS, BDVLRPIS, BDCODCSTCOF, "
                             "BDBCCOFINS, BDALIQCOFINS, BDVLRCOFINS) values (7, 203, 1, " + std::to_string(p) +
                             ", 30, " + (p == 3 ? "40" : "30") + ", " + (p == 3 ? "40" : "30") + ", " +
                             (p == 3 ? "10" : "7.50") + ", 1, " + (p == 3 ? "40" : "30") + ", 0.65, " +
                             (p == 3 ? "0.26" : "0.20") + ", 1, " + (p == 3 ? "40" : "30") + ", 3, " +
                             (p == 3 ? "1.20" : "0.90") + ")");
  FBanco.Conexao().ExecSQL("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, "
                           "'UN', 'Unidade') matching (BDCODUNIMED)");
  FBanco.Conexao().ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '30', "
                           "'Assinatura', 91)");
  // The company's city as its registration screen keeps it: the municipality of the bills.
  FBanco.Conexao().ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (9003, 'Rio Branco', 1, "
                           "1200401)");
  FBanco.Conexao().ExecSQL("update TEMPRESAS set BDCODCID = 9003 where BDCODEMP = 7");
  ComplementoComunicacao(true, 203, {1, 100, 0.65, 0.66, 1, 100, 3, 3});
  // The second bill's COFINS at rate zero declares its nature of revenue (M810), typed on the
  // complement; the natures' table is not one the database comes with, so its row is the office's.
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) values (1, 999, '06')");
  ComplementoComunicacao(true, 217, {1, 50, 0.65, 0.33, 6, 0, 0, 0}, 1);
  ConfereLivros();
  c.RegistraCadastroFederal();
  Parametros(7);
  teste_contribuicoes::TPasta wPasta;
  const std::string wArquivo = Exporta(wPasta);
  const std::vector<std::string> wD = BlocoD(wArquivo);
  ASSERT_EQ(wD.size(), 7u) << wArquivo;
  EXPECT_EQ(wD[2], "|D600|22|1200401|1||0|2|03032024|17032024|150,00|0,00|150,00|0,00|0,00|0,00|100,00|25,00|0,99|3,00|");
  EXPECT_EQ(wD[3], "|D601|0101|150,00|0,00|01|150,00|0,6500|0,99||");
  EXPECT_EQ(wD[4], "|D605|0101|100,00|0,00|01|100,00|3,0000|3,00||");
  EXPECT_EQ(wD[5], "|D605|0101|50,00|0,00|06|0,00|0,0000|0,00||");
  EXPECT_EQ(wD[6], "|D990|7|");
  std::vector<std::string> wM;
  for (const std::string& l : teste::LinhasEfd(wArquivo))
    if (l.rfind("|M800|", 0) == 0 || l.rfind("|M810|", 0) == 0) wM.push_back(l);
  EXPECT_EQ(wM, (std::vector<std::string>{"|M800|06|50,00|||", "|M810|999|50,00|||"})) << wArquivo;
}

// Two telephone bills provided on the 3rd and the 17th with discounts of 2.00 and 3.00 and PIS at
// CST 01 and COFINS at CST 06 in their communication complement: one D600 and one D601 carrying
// both discounts; the COFINS CST 06 revenue reaches M800 and its nature's M810 (the nature's
// number, 999, not its row in the table), and M400 nothing of it.
TEST_F(ContribuicoesTransporte, ProvidedBillsSumTheirDiscountsAndCofins06GoesToM800) {
  TCenarioLivros c(FBanco.Conexao());
  for (int n : {3, 17}) {
    auto d = TCenarioLivros::SaidaPadrao();
    d.Chave = 200 + n;
    d.Numero = std::to_string(200 + n);
    d.Modelo = 22;
    d.Serie = "1";
    d.Data = EncodeDate(2024, 3, n);
    d.Itens = {{1, TCenarioLivros::cNaturezaSaida, n == 3 ? "100.00" : "50.00"}};
    c.Grava(d);
    FBanco.Conexao().ExecSQL(std::string("update OKA_EMP_TMOVSAIITENS set BDDESCONTO = ") + (n == 3 ? "2" : "3") +
                             " where BDCODEMP = 7 and BDCHAVE = " + std::to_string(200 + n));
  }
  FBanco.Conexao().ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (9003, 'Rio Branco', 1, "
                           "1200401)");
  FBanco.Conexao().ExecSQL("update TEMPRESAS set BDCODCID = 9003 where BDCODEMP = 7");
  ComplementoComunicacao(true, 203, {1, 100, 0.65, 0.65, 6, 0, 0, 0});
  ComplementoComunicacao(true, 217, {1, 50, 0.65, 0.33, 6, 0, 0, 0});
  // The nature of the revenue without COFINS, picked from its table on the complement screen.
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDDESCRICAO) values (41, 999, "
                           "'Outras')");
  FBanco.Conexao().ExecSQL("update OKA_EMP_TD500SAI set BDCODNATREC = 41 where BDCODEMP = 7");
  ConfereLivros();
  c.RegistraCadastroFederal();
  Parametros(7);
  teste_contribuicoes::TPasta wPasta;
  const std::string wArquivo = Exporta(wPasta);
  const std::vector<std::string> wD = BlocoD(wArquivo);
  ASSERT_EQ(wD.size(), 6u) << wArquivo;
  const std::vector<std::string> wD600 = teste::CamposEfd(wD[2]);
  ASSERT_GT(wD600.size(), 11u) << wD[2];
  EXPECT_EQ(wD600[1], "D600");
  EXPECT_EQ(wD600[7], "2") << wD[2];
  EXPECT_EQ(wD600[8] + " " + wD600[9], "03032024 17032024") << wD[2];
  EXPECT_EQ(wD600[10] + " " + wD600[11], "150,00 5,00") << wD[2];
  EXPECT_EQ(wD[3], "|D601|0101|150,00|5,00|01|150,00|0,6500|0,98||");
  EXPECT_EQ(wD[4], "|D605|0101|150,00|5,00|06|0,00|0,0000|0,00||");
  std::vector<std::string> wM;
  for (const std::string& l : teste::LinhasEfd(wArquivo))
    if (l.rfind("|M4", 0) == 0 || l.rfind("|M8", 0) == 0) wM.push_back(l);
  EXPECT_EQ(wM, (std::vector<std::string>{"|M800|06|150,00|||", "|M810|999|150,00|||"})) << wArquivo;
  ConfereLivros();
}

}  // namespace TransporteContribuicoesTest_
}  // namespace escrita::contribuicoes
