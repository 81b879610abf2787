// Communication and telecom documents (models 21 and 22) written one by one in block D: an exit saved
// with its D500 data, product lines, item classifications and billed terminals through their managers
// gives one D500 with the item lines' amounts summed and the document's taken once, its D510 lines
// numbered over all item lines, its D530 terminals and its D590 totals by CST, CFOP and rate; a
// cancelled one its identification only; an entry its stored D590 rows. Profile C writes no D510 nor
// D530 but keeps the D590 lines and the products of block 0. A second export is byte-equal, another
// company and another month write none, and the books stay whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uOKA_EMP_TC510_D510DBMGR.h"
#include "entries/sped/uOKA_EMP_TC590TOT.h"
#include "entries/sped/uOKA_EMP_TD500ENTDBMGR.h"
#include "entries/sped/uOKA_EMP_TD500SAIDBMGR.h"
#include "entries/sped/uOKA_EMP_TD530SAIDBMGR.h"
#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "platform/rtl/Currency.h"
#include "support/CenarioLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace BlocoDComunicacaoTest_ {

using C = teste::TCenarioLivros;

// One product line of an item line: item, line, product, value, rate, ICMS, accessory expense.
struct TProdutoTeste {
  int Ordem, OrdemPro, Prod;
  double Valor, Aliq, Icms, Despesa;
};

// One stored D590 row of an entry's item line: item, rate, operation value, base, ICMS.
struct TTotalD590Teste {
  int Ordem;
  double Aliq, Opr, Base, Icms;
};

class BlocoDComunicacao : public TExportacaoEfdTeste {
protected:
  static constexpr int cCst000 = 1;

  void SetUp() override {
    TExportacaoEfdTeste::SetUp();
    // Reference data the host loads whole: the service types of the terminals.
    Exec("insert into OKA_BASE_TTABTIPOSERTF (BDCODTIPOSER, BDCODEXPSER, BDDESCTIPOSER) values (1, 3, 'Telefonia')");
  }
  void Perfil(int prEmpresa, int prPerfil) {
    Exec("update TEMPRESAS set BDPERFILSPED = " + std::to_string(prPerfil) +
         " where BDCODEMP = " + std::to_string(prEmpresa));
  }
  // Parameters of both companies without the consolidated form.
  void ParametrosSemD695() {
    for (int e : {C::cEmpresa, C::cEmpresaDestino})
      ParametrosCom(e, 201001, [](TOKA_INT_TSPEDICMSMGR& m) { m.FN("BDREGD695").SetAsBoolean(false); });
  }
  static teste::TDocumentoCenario Telecom(bool prSaida, int prChave, int prModelo, int prDia, int prSituacao = 0) {
    auto d = prSaida ? C::SaidaPadrao() : C::DocumentoPadrao();
    d.Chave = prChave;
    d.Numero = std::to_string(prChave);
    d.Modelo = prModelo;
    d.Serie = "1";
    d.Data = EncodeDate(2024, 3, prDia);
    d.Situacao = prSituacao;
    return d;
  }
  // The document's D500 row as its screen saves it.
  template <class TMgr>
  void D500(TMgr* m, const char* prTabela, int prChave, double prServ, int prClasse) {
    m->CommandText(std::string("select * from ") + prTabela + " where 1 = 0");
    m->Append();
    m->FN("BDCODEMP").SetAsInteger(C::cEmpresa);
    m->FN("BDCHAVE").SetAsInteger(prChave);
    m->FN("BDVLRSER").SetAsFloat(prServ);
    m->FN("BDVLRSERNTRIB").SetAsFloat(10);
    m->FN("BDVLRCOBTERC").SetAsFloat(5);
    m->FN("BDVLROUTDESP").SetAsFloat(2);
    m->FN("BDVLRPIS").SetAsFloat(9.75);
    m->FN("BDVLRCOFINS").SetAsFloat(45);
    m->FN("BDTIPOASSINANTE").SetAsInteger(2);
    if (prClasse) m->FN("BDCODCLAENETEL").SetAsInteger(prClasse);
    m->Post();
    m->CommitRetanning();
  }
  void Produtos(int prChave, const std::vector<TProdutoTeste>& prLinhas) {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TMOVPROSAIMGR::CreateMGR(&wDono, true, false, false, false);
    m->CommandText("select * from OKA_EMP_TMOVPROSAI where 1 = 0");
    for (const TProdutoTeste& l : prLinhas) {
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(C::cEmpresa);
      m->FN("BDCHAVE").SetAsInteger(prChave);
      m->FN("BDORDEM").SetAsInteger(l.Ordem);
      m->FN("BDORDEMPRO").SetAsInteger(l.OrdemPro);
      m->FN("BDCODPROD").SetAsInteger(l.Prod);
      m->FN("BDQTDITEM").SetAsFloat(1.5);
      m->FN("BDVLRITEM").SetAsCurrency(Currency(l.Valor));
      m->FN("BDBCICMS").SetAsCurrency(Currency(l.Valor));
      m->FN("BDALIQICMS").SetAsCurrency(Currency(l.Aliq));
      m->FN("BDVLRICMS").SetAsCurrency(Currency(l.Icms));
      m->FN("BDVLRDESPACESSORIA").SetAsCurrency(Currency(l.Despesa));
      m->FN("BDCODCSTICMS").SetAsInteger(cCst000);
      m->Post();
    }
  }
  // The company's exit 25 of model 22 (items of 1000,00 and 500,00) with its D500 row, five product
  // lines (three on item 1, two on item 2, one of them classified on its own), two billed terminals,
  // and the cancelled exit 26 with its D500 row.
  void SaidasTelecom(C& c, int prParticipante = 0) {
    auto wSaida = Telecom(true, 25, 22, 5);
    wSaida.Participante = prParticipante;
    c.Grava(wSaida);
    c.Grava(Telecom(true, 26, 22, 6, 2));
    ParametrosSemD695();
    TComponent wDono(nullptr);
    D500(TOKA_EMP_TD500SAIDBMGR::CreateMgr(&wDono, true), "OKA_EMP_TD500SAI", 25, 1500, 104);
    D500(TOKA_EMP_TD500SAIDBMGR::CreateMgr(&wDono, true), "OKA_EMP_TD500SAI", 26, 800, 104);
    Exec("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'MIN', 'Minuto')");
    for (int p : {2, 3, 4})
      Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (7, '" +
           std::to_string(p) + "', 'Servico " + std::to_string(p) + "', 'S" + std::to_string(p) + "', 91)");
    Produtos(25, {{1, 1, 2, 500, 18, 90, 0}, {1, 2, 3, 300, 18, 54, 0}, {1, 3, 4, 200, 12, 24, 0},
                  {2, 1, 2, 300, 18, 54, 10}, {2, 2, 3, 200, 18, 36, 0}});
    Produtos(26, {{1, 1, 2, 800, 18, 144, 0}});
    {
      auto* m = TOKA_EMP_TD510MGR::CreateMgr(&wDono, true, false, false);
      m->CommandText("select * from OKA_EMP_TENETELE where 1 = 0");
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(C::cEmpresa);
      m->FN("BDCHAVE").SetAsInteger(25);
      m->FN("BDORDEM").SetAsInteger(1);
      m->FN("BDORDEMPRO").SetAsInteger(1);
      m->FN("BDCODCLAENETEL").SetAsInteger(101);
      m->FN("BDINDREC").SetAsInteger(0);
      m->Post();
      m->CommitRetanning();
    }
    {
      auto* m = TOKA_EMP_TD530SAIMGR::CreateMgr(&wDono);
      m->CommandText("select * from OKA_EMP_TD530SAI where 1 = 0");
      for (int t : {1, 2}) {
        m->Append();
        m->FN("BDCODEMP").SetAsInteger(C::cEmpresa);
        m->FN("BDCHAVE").SetAsInteger(25);
        m->FN("BDORDEMTF").SetAsInteger(t);
        m->FN("BDCODTIPOSER").SetAsInteger(1);
        m->FN("BDDATAINISER").SetAsDateTime(EncodeDate(2024, 2, 1));
        m->FN("BDDATAFIMSER").SetAsDateTime(EncodeDate(2024, 2, 29));
        m->FN("BDPERIODOSER").SetAsInteger(202402);
        m->FN("BDCODAREATER").SetAsString(" 11 ");
        m->FN("BDINDTER").SetAsString("99990000" + std::to_string(t));
        m->Post();
      }
      m->CommitRetanning();
    }
  }
  static std::vector<std::string> Registros(const std::string& prArquivo, const std::string& prPrefixo) {
    std::vector<std::string> w;
    for (const auto& l : teste::LinhasEfd(prArquivo))
      if (l.rfind(prPrefixo, 0) == 0) w.push_back(l);
    return w;
  }
  void ConfereTudo() {
    Conferir();
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(BlocoDComunicacao, ExitGivesD500WithItemsTerminalsAndTotalsAndACancelledOneItsIdentification) {
  C c(FBanco.Conexao());
  SaidasTelecom(c);
  // The exit's customer (the kit's exits have none).
  Exec("update OKA_EMP_TMOVSAI set BDCODTER = 45 where BDCODEMP = 7 and BDCHAVE = 25");
  Perfil(C::cEmpresa, 0);
  ConfereTudo();

  const std::string wArquivo = Exporta(C::cEmpresa, 2024, 3);
  // The participant as block 0 declares it (the structural check sees it in the 0150).
  const std::string wPart = "45";
  const std::vector<std::string> wEsperado{
      "|D001|0|",
      // VL_DOC, VL_BC_ICMS and VL_ICMS summed over the item lines; VL_DESC, the service values and the
      // D500 row's PIS and COFINS once; the posting's account; TP_ASSINANTE the stored index + 1.
      "|D500|1|0|" + wPart +
          "|22|00|1||25|05032024|05032024|1500,00|0,00|1500,00|10,00|5,00|2,00|0,00|0,00||9,75|45,00|1120|3|",
      // Numbered 1 to 5 over both item lines; the class of the line, else of the document.
      "|D510|1|S2|0101|1,500|MIN|500,00|0,00|000|5102|500,00|18,00|90,00|0,00|0,00|0|" + wPart + "|0,00|0,00||",
      "|D510|2|S3|0104|1,500|MIN|300,00|0,00|000|5102|300,00|18,00|54,00|0,00|0,00||" + wPart + "|0,00|0,00||",
      "|D510|3|S4|0104|1,500|MIN|200,00|0,00|000|5102|200,00|12,00|24,00|0,00|0,00||" + wPart + "|0,00|0,00||",
      "|D510|4|S2|0104|1,500|MIN|300,00|0,00|000|5102|300,00|18,00|54,00|0,00|0,00||" + wPart + "|0,00|0,00||",
      "|D510|5|S3|0104|1,500|MIN|200,00|0,00|000|5102|200,00|18,00|36,00|0,00|0,00||" + wPart + "|0,00|0,00||",
      "|D530|3|01022024|29022024|022024|11|999900001|",
      "|D530|3|01022024|29022024|022024|11|999900002|",
      // Totals in rate order; the accessory expense in the operation value.
      "|D590|000|5102|12,00|200,00|200,00|24,00|0,00|0,00|0,00||",
      "|D590|000|5102|18,00|1310,00|1300,00|234,00|0,00|0,00|0,00||",
      // The cancelled exit: 14 empty fields after DT_DOC, nothing below it.
      "|D500|1|0||22|02|1||26|06032024|||||||||||||||",
      "|D990|13|"};
  EXPECT_EQ(Bloco(wArquivo, 'D'), wEsperado) << wArquivo;
  for (const char* l : {"|9900|D500|2|", "|9900|D510|5|", "|9900|D530|2|", "|9900|D590|2|"})
    EXPECT_NE(wArquivo.find(l), std::string::npos) << l;
  // The products and unit of the D510 lines are declared in block 0.
  EXPECT_EQ(Registros(wArquivo, "|0190|MIN|").size(), 1u);
  for (const char* p : {"|0200|S2|", "|0200|S3|", "|0200|S4|"}) EXPECT_EQ(Registros(wArquivo, p).size(), 1u) << p;
  // A regular telecom document is not a goods document: block C stays empty.
  EXPECT_EQ(Bloco(wArquivo, 'C'), (std::vector<std::string>{"|C001|1|", "|C990|2|"}));

  // A second export: the same bytes; another company and another month: none of these lines.
  EXPECT_EQ(Exporta(C::cEmpresa, 2024, 3), wArquivo);
  EXPECT_EQ(Bloco(Exporta(C::cEmpresaDestino, 2024, 3), 'D'), (std::vector<std::string>{"|D001|1|", "|D990|2|"}));
  EXPECT_EQ(Bloco(Exporta(C::cEmpresa, 2024, 4), 'D'), (std::vector<std::string>{"|D001|1|", "|D990|2|"}));
  ConfereTudo();
}

TEST_F(BlocoDComunicacao, ItemsNameTheDocumentsParticipantByTheFilesCodeMode) {
  C c(FBanco.Conexao());
  SaidasTelecom(c, C::cParticipante);
  Perfil(C::cEmpresa, 0);
  ConfereTudo();
  auto wCampo = [](const std::string& prLinha, int prCampo) {
    size_t a = 0;
    for (int i = 0; i < prCampo; ++i) a = prLinha.find('|', a + 1);
    return prLinha.substr(a + 1, prLinha.find('|', a + 1) - a - 1);
  };
  // Mode 0 (participant code) from 2010, then mode 2 (CNPJ/CPF) from February 2024.
  std::vector<std::string> wCodigos;
  for (const int wModo : {0, 2}) {
    SCOPED_TRACE("modo " + std::to_string(wModo));
    if (wModo > 0)
      ParametrosCom(C::cEmpresa, 202402, [wModo](TOKA_INT_TSPEDICMSMGR& m) {
        m.FN("BDREGD695").SetAsBoolean(false);
        m.SetTIPOEXPCODPART(wModo);
      });
    const std::string wArquivo = Exporta(C::cEmpresa, 2024, 3);
    const auto wD500 = Registros(wArquivo, "|D500|1|0|");
    ASSERT_FALSE(wD500.empty()) << wArquivo;
    const std::string wPart = wCampo(wD500.front(), 3);
    ASSERT_FALSE(wPart.empty()) << wArquivo;
    wCodigos.push_back(wPart);
    const auto wD510 = Registros(wArquivo, "|D510|");
    ASSERT_EQ(wD510.size(), 5u) << wArquivo;
    for (const auto& l : wD510) EXPECT_EQ(wCampo(l, 16), wPart) << l;
    EXPECT_EQ(Registros(wArquivo, "|0150|" + wPart + "|").size(), 1u) << wArquivo;
  }
  EXPECT_NE(wCodigos[0], wCodigos[1]);
  ConfereTudo();
}

TEST_F(BlocoDComunicacao, ProfileCWritesNoItemsNorTerminalsButTheTotalsAndTheProducts) {
  C c(FBanco.Conexao());
  SaidasTelecom(c);
  Perfil(C::cEmpresa, 2);
  const std::string wArquivo = Exporta(C::cEmpresa, 2024, 3);
  std::vector<std::string> wRegs;
  for (const auto& l : Bloco(wArquivo, 'D')) wRegs.push_back(l.substr(0, 6));
  EXPECT_EQ(wRegs, (std::vector<std::string>{"|D001|", "|D500|", "|D590|", "|D590|", "|D500|", "|D990|"}))
      << wArquivo;
  EXPECT_EQ(Registros(wArquivo, "|D590|000|5102|18,00|1310,00|").size(), 1u);
  for (const char* p : {"|0200|S2|", "|0200|S3|", "|0200|S4|"}) EXPECT_EQ(Registros(wArquivo, p).size(), 1u) << p;
  ConfereTudo();
}

TEST_F(BlocoDComunicacao, EntriesGiveD500WithTheirStoredTotals) {
  C c(FBanco.Conexao());
  // Entry 15 of model 21 with stored totals; entry 16 of model 22 without any.
  c.Grava(Telecom(false, 15, 21, 5));
  auto d16 = Telecom(false, 16, 22, 7);
  d16.Itens.resize(1);
  c.Grava(d16);
  // The entries' emission dates (the kit's entries carry their entry date only).
  Exec("update OKA_EMP_TMOVENT set BDDATAEMISSAO = BDDATAENTRADAENT - 2 where BDCODEMP = 7");
  ParametrosSemD695();
  Perfil(C::cEmpresa, 1);
  TComponent wDono(nullptr);
  D500(TOKA_EMP_TD500ENTDBMGR::CreateMgr(&wDono, true), "OKA_EMP_TD500ENT", 15, 1500, 0);
  D500(TOKA_EMP_TD500ENTDBMGR::CreateMgr(&wDono, true), "OKA_EMP_TD500ENT", 16, 1000, 0);
  {
    auto* m = TOKA_EMP_TD590TOTENTMGR::CreateMGR(&wDono, true);
    m->CommandText("select * from OKA_EMP_TD590TOTENT where 1 = 0");
    int wOrdemTot = 0;
    for (const TTotalD590Teste& t : std::vector<TTotalD590Teste>{{1, 18, 700, 700, 126}, {1, 12, 300, 300, 36},
                                                                 {2, 18, 500, 500, 90}}) {
      m->Append();
      m->SetCODEMP(C::cEmpresa);
      m->SetCHAVE(15);
      m->SetORDEM(t.Ordem);
      m->SetORDEMTOT(++wOrdemTot);
      m->SetCODCSTICMS(cCst000);
      m->SetALIQICMS(t.Aliq);
      m->SetVLROPERACAO(t.Opr);
      m->SetBCICMS(t.Base);
      m->SetVLRICMS(t.Icms);
      m->SetVLRNTRIBICMS(t.Aliq == 12 ? 4 : 0);
      m->Post();
    }
    m->CommitRetanning();
  }
  ConfereTudo();

  const std::string wArquivo = Exporta(C::cEmpresa, 2024, 3);
  std::vector<std::string> wD;
  for (const auto& l : Bloco(wArquivo, 'D')) wD.push_back(l.rfind("|D500|", 0) == 0 ? l.substr(0, 8) : l);
  EXPECT_EQ(wD, (std::vector<std::string>{"|D001|0|", "|D500|0|",
                                          // The entry's item-line nature (1102) and the rows' rates.
                                          "|D590|000|1102|12,00|300,00|300,00|36,00|0,00|0,00|4,00||",
                                          "|D590|000|1102|18,00|1200,00|1200,00|216,00|0,00|0,00|0,00||",
                                          // Without stored rows: no D590.
                                          "|D500|0|", "|D990|6|"}))
      << wArquivo;
  const std::vector<std::string> wD500 = Registros(wArquivo, "|D500|");
  ASSERT_EQ(wD500.size(), 2u);
  // DT_A_P is the entry date; a third party issued them.
  EXPECT_EQ(wD500[0], "|D500|0|1||21|00|1||15|03032024|05032024|1500,00|0,00|1500,00|10,00|5,00|2,00|0,00|0,00||9,75|"
                      "45,00|1101|3|");
  EXPECT_EQ(wD500[1], "|D500|0|1||22|00|1||16|05032024|07032024|1000,00|0,00|1000,00|10,00|5,00|2,00|0,00|0,00||9,75|"
                      "45,00|1101|3|");
  EXPECT_EQ(Exporta(C::cEmpresa, 2024, 3), wArquivo);
  EXPECT_EQ(Bloco(Exporta(C::cEmpresaDestino, 2024, 3), 'D'), (std::vector<std::string>{"|D001|1|", "|D990|2|"}));
  ConfereTudo();
}

}  // namespace BlocoDComunicacaoTest_
}  // namespace escrita
