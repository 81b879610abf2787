// The registers the export builds from the documents, readings and export data of a company and
// month, read at the positions of the official layout: register 50 of cancelled notes, of foreign
// parties, of two rates with the same base and of the zero-rate split; 51 and 53 by the company's
// configuration and state; 54 of an entry and an exit with the same keys; 61 by runs of rates;
// 70 and 71 by model and freight payer; 85 and 86 once per exit, and those of the month's export
// operations in every file when the state 29 is chosen; 75 of a product missing from the registry; 88 once per document, sorted, and 88SMS of an MG company decided on its own month.
// Every file passes the structural check; the books and links hold after the export.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "import/sintegra/ExportacaoSintegraTeste.h"
#include "import/sintegra/uDaoSQLSintegra.h"
#include "import/sintegra/uOKA_EMP_TMOVSAIEXPDBMgr.h"
#include "import/stock/uExportacoesDBMGR.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace RegistrosSintegraTest_ {

constexpr int cEmp = teste::TCenarioLivros::cEmpresa;
constexpr int cOutra = teste::TCenarioLivros::cEmpresaDestino;
using teste::CampoSintegra;

// One product line: item order, product, quantity, value, rate, discount, freight, insurance.
struct TLinhaProdutoTeste {
  int Ordem = 1;
  int Produto = 2;
  const char* Qtd = "1";
  const char* Valor = "0";
  const char* Aliq = "18";
  const char* Desc = "0";
  const char* Frete = "0";
  const char* Seguro = "0";
};

class RegistrosSintegra : public TExportacaoSintegraTeste {
 protected:
  std::unique_ptr<teste::TCenarioLivros> FCenario;

  void SetUp() override {
    TExportacaoSintegraTeste::SetUp();
    FCenario = std::make_unique<teste::TCenarioLivros>(FBanco.Conexao());
    Exec("update TEMPRESAS set BDCNPJEMP = '11.222.333/0001-81', BDCODCID = 4209102 where BDCODEMP in (7, 9)");
    RegistraParticipante(45, 42);  // SC
    RegistraParticipante(48, 35);  // SP
    // Product 2 of the company's registry.
    Exec(
        "update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (1, 'UN', 'Unidade') "
        "matching (BDCODUNIMED)");
    Exec(
        "update or insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDCODUNIMED, BDNCMPROD, BDDESCPROD) values (7, '2', "
        "1, "
        "'22021000', 'Água mineral com gás') matching (BDCODEMP, BDCODPROD)");
  }
  // A document of the company booked in March 2024 through the screen's managers: two items of
  // 1000.00 and 500.00 of the scenario's nature.
  teste::TDocumentoCenario Documento(bool prSaida, int prChave, int prPart, int prModelo, int prSituacao = 0) {
    auto d = prSaida ? teste::TCenarioLivros::SaidaPadrao() : teste::TCenarioLivros::DocumentoPadrao();
    d.Chave = prChave;
    d.Numero = std::to_string(prChave);
    d.Modelo = prModelo;
    d.Participante = prPart;
    d.Situacao = prSituacao;
    FCenario->Grava(d);
    const std::string t = prSaida ? "OKA_EMP_TMOVSAI" : "OKA_EMP_TMOVENT";
    Exec("update " + t + " set BDREFLAN = 202403 where BDREFLAN is null");
    return d;
  }
  void Item(bool prSaida, int prChave, int prOrdem, const std::string& prSet) {
    Exec(std::string("update ") + (prSaida ? "OKA_EMP_TMOVSAIITENS" : "OKA_EMP_TMOVENTITENS") + " set " + prSet +
         " where BDCHAVE = " + std::to_string(prChave) + " and BDORDEM = " + std::to_string(prOrdem));
  }
  // Product lines of a document, through the product lines' manager.
  void Produtos(bool prSaida, int prChave, const std::vector<TLinhaProdutoTeste>& prLinhas) {
    TComponent wDono(nullptr);
    TDAOFactory* m =
        prSaida ? static_cast<TDAOFactory*>(TOKA_EMP_TMOVPROSAIMGR::CreateMGR(&wDono, true, false, false, false))
                : static_cast<TDAOFactory*>(TOKA_EMP_TMOVPROENTMGR::CreateMGR(&wDono, true, false, false));
    m->CommandText(std::string("select * from ") + (prSaida ? "OKA_EMP_TMOVPROSAI" : "OKA_EMP_TMOVPROENT") +
                   " where 1 = 0");
    int wOrdemPro = 0;
    for (const TLinhaProdutoTeste& p : prLinhas) {
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(cEmp);
      m->FN("BDCHAVE").SetAsInteger(prChave);
      m->FN("BDORDEM").SetAsInteger(p.Ordem);
      m->FN("BDORDEMPRO").SetAsInteger(++wOrdemPro);
      m->FN("BDCODPROD").SetAsInteger(p.Produto);
      m->FN("BDQTDITEM").SetAsCurrency(Currency::Parse(p.Qtd));
      m->FN("BDVLRITEM").SetAsCurrency(Currency::Parse(p.Valor));
      m->FN("BDALIQICMS").SetAsCurrency(Currency::Parse(p.Aliq));
      m->FN("BDVLRDESC").SetAsCurrency(Currency::Parse(p.Desc));
      m->FN("BDVLRFRETE").SetAsCurrency(Currency::Parse(p.Frete));
      m->FN("BDVLRSEGURO").SetAsCurrency(Currency::Parse(p.Seguro));
      m->Post();
    }
  }
  // The file of the company for March 2024 with the builders' registers.
  std::string Arquivo(int prEmp = cEmp, TOpcoesExportacaoSintegra prOpcoes = {}, std::vector<int> prEmpresas = {}) {
    if (prEmpresas.empty()) prEmpresas = {prEmp};
    Exporta(prEmpresas, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), prOpcoes, nullptr, true, true);
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    return Bytes(Caminho("CONV" + std::string(prEmp < 10 ? "000" : "00") + std::to_string(prEmp) + "202403.TXT"));
  }
  static std::vector<std::string> Registro(const std::string& prBytes, const std::string& prTipo) {
    std::vector<std::string> w;
    for (const auto& l : teste::LinhasSintegra(prBytes))
      if (l.rfind(prTipo, 0) == 0) w.push_back(l);
    return w;
  }
  // The fields prIni-prFim of every line of a type.
  static std::vector<std::string> Campos(const std::string& prBytes, const std::string& prTipo, int prIni, int prFim) {
    std::vector<std::string> w;
    for (const auto& l : Registro(prBytes, prTipo)) w.push_back(CampoSintegra(l, prIni, prFim));
    return w;
  }
  bool TemMensagem(const std::string& prTrecho) const {
    return std::any_of(FMensagens.begin(), FMensagens.end(),
                       [&](const std::string& m) { return m.find(prTrecho) != std::string::npos; });
  }
};

TEST_F(RegistrosSintegra, ACancelledNoteIsALineOfZerosAndOneCancelledOutOfTimeKeepsItsProductLinesFromTheDispatch) {
  Documento(true, 25, 45, 55, 2);  // cancelled
  Documento(true, 26, 45, 55, 3);  // cancelled out of time
  Produtos(true, 25, {{.Ordem = 1, .Valor = "1000"}});
  Produtos(true, 26, {{.Ordem = 1, .Valor = "1000"}, {.Ordem = 2, .Qtd = "2.5", .Valor = "500"}});
  const std::string w = Arquivo();
  std::vector<std::string> w50;
  for (const auto& l : Registro(w, "50"))
    w50.push_back(CampoSintegra(l, 46, 51) + CampoSintegra(l, 57, 121) + CampoSintegra(l, 126, 126));
  EXPECT_EQ(w50,
            (std::vector<std::string>{"000025" + std::string(65, '0') + "S", "000026" + std::string(65, '0') + "X"}))
      << w;
  // The exit cancelled out of time: its product lines with their values, quantity of three decimals.
  EXPECT_EQ(Campos(w, "54", 22, 27), (std::vector<std::string>{"000026", "000026"}));
  EXPECT_EQ(Campos(w, "54", 52, 74), (std::vector<std::string>{"00000001000000000100000", "00000002500000000050000"}));
}

TEST_F(RegistrosSintegra, AForeignPartyHasZerosForCNPJAndAnEntryAndAnExitWithTheSameKeysBothGetTheirProductLines) {
  Exec("update or insert into TUF (BDCODUF, BDSIGLAUF, BDNOMEUF) values (99, 'EX', 'Exterior') matching (BDCODUF)");
  Exec(
      "update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (9999999, 'Exterior', 99) matching "
      "(BDCODCID)");
  Exec(
      "update or insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values (60, 'Buyer Ltd', "
      "'CN998877', '', 9999999) matching (BDCODTER)");
  Documento(false, 15, 48, 55);
  Documento(true, 35, 48, 55);
  Documento(true, 36, 60, 55);
  // The exit shares model, series, number, participant and CFOP with the entry.
  Exec("update OKA_EMP_TMOVSAI set BDNUMDOCINI = '15' where BDCHAVE = 35");
  Exec("update OKA_EMP_TMOVSAIITENS set BDCODNAT = 1102000 where BDCHAVE = 35");
  Produtos(false, 15, {{.Ordem = 1, .Valor = "1000"}});
  Produtos(true, 35, {{.Ordem = 1, .Valor = "700"}});
  Produtos(true, 36, {{.Ordem = 1, .Valor = "300"}});
  const std::string w = Arquivo();
  std::vector<std::string> w54;
  for (const auto& l : Registro(w, "54")) w54.push_back(CampoSintegra(l, 22, 27) + ":" + CampoSintegra(l, 63, 74));
  std::sort(w54.begin(), w54.end());
  EXPECT_EQ(w54, (std::vector<std::string>{"000015:000000070000", "000015:000000100000", "000036:000000030000"})) << w;
  for (const auto& l : Registro(w, "50")) {
    if (CampoSintegra(l, 46, 51) == "000036") {
      EXPECT_EQ(CampoSintegra(l, 3, 16) + CampoSintegra(l, 39, 40), std::string(14, '0') + "EX");
    }
  }
}

TEST_F(RegistrosSintegra, TwoRatesWithTheSameBaseKeepBothLinesAndAZeroRateLineIsSplitOff) {
  Documento(true, 25, 45, 55);
  Item(true, 25, 1, "BDBASEICMS = 500, BDALIQICMS = 18, BDVLRICMS = 90, BDVLRCONTAB = 500");
  Item(true, 25, 2, "BDBASEICMS = 500, BDALIQICMS = 12, BDVLRICMS = 60, BDVLRCONTAB = 500");
  Produtos(true, 25, {{.Ordem = 1, .Valor = "500"}, {.Ordem = 2, .Valor = "500", .Aliq = "12"}});
  const std::string w = Arquivo();
  std::vector<std::string> wAliquotas = Campos(w, "50", 122, 125);
  std::sort(wAliquotas.begin(), wAliquotas.end());
  EXPECT_EQ(wAliquotas, (std::vector<std::string>{"1200", "1800"})) << w;
  EXPECT_EQ(Campos(w, "50", 57, 82), (std::vector<std::string>(2, "00000000500000000000050000")));
}

TEST_F(RegistrosSintegra, ZeroRateProductLinesUnderARatedItemGiveAnExtraZeroRateLineOfTheirValueLessDiscount) {
  Documento(true, 25, 45, 55);
  Item(true, 25, 1, "BDBASEICMS = 600, BDALIQICMS = 18, BDVLRICMS = 108, BDVLRCONTAB = 1000");
  Item(true, 25, 2, "BDCODNAT = 6102000, BDBASEICMS = 500, BDALIQICMS = 12, BDVLRICMS = 60");
  // The item's variable-rate rows: 18 % over 600.00, and the lowest rate not 0.
  Exec(
      "insert into OKA_EMP_TMOVSAIVARALIQ (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMICMS, BDALIQICMS, BDBASEICMS, "
      "BDBASEREDICMS, BDVLRICMS, BDISENTASICMS, BDOUTRASICMS) values (7, 25, 1, 1, 18, 600, 600, 108, 0, 400)");
  Produtos(true, 25,
           {{.Ordem = 1, .Valor = "600"},
            {.Ordem = 1, .Valor = "420", .Aliq = "0", .Desc = "20"},
            {.Ordem = 2, .Valor = "500", .Aliq = "12"}});
  const std::string w = Arquivo();
  bool wZero = false;
  for (const auto& l : Registro(w, "50"))
    if (CampoSintegra(l, 122, 125) == "0000") {
      wZero = true;
      EXPECT_EQ(CampoSintegra(l, 57, 69), "0000000040000") << w;  // 420.00 - 20.00
      EXPECT_EQ(CampoSintegra(l, 70, 108), std::string(39, '0')) << w;
    }
  EXPECT_TRUE(wZero) << w;
}

TEST_F(RegistrosSintegra, IPIAndSTLinesFollowTheCompanysConfigurationAndState) {
  Documento(false, 15, 45, 55);
  Item(false, 15, 1, "BDVLRIPI = 100, BDVLRST = 0, BDICMSRETENT = 5");
  Produtos(false, 15, {{.Ordem = 1, .Valor = "1000"}});
  Exec("update TEMPRESAS set BDCODCONFIPI = 0 where BDCODEMP = 7");
  std::string w = Arquivo();
  EXPECT_TRUE(Registro(w, "51").empty()) << w;
  // The entry's ICMS retained on entry (the substitution the supplier withheld, where the import of
  // register 53 stores it) gives its register 53 in any state.
  EXPECT_EQ(Campos(w, "53", 70, 82), (std::vector<std::string>{"0000000000500"})) << w;
  // A company of MG: the same.
  Exec("update or insert into TUF (BDCODUF, BDSIGLAUF, BDNOMEUF) values (31, 'MG', 'Minas Gerais') matching (BDCODUF)");
  Exec(
      "update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (3106200, 'Belo Horizonte', 31) "
      "matching (BDCODCID)");
  Exec("update TEMPRESAS set BDCODCID = 3106200, BDCODUF = 31 where BDCODEMP = 7");
  w = Arquivo();
  EXPECT_EQ(Campos(w, "53", 70, 82), (std::vector<std::string>{"0000000000500"})) << w;
}

TEST_F(RegistrosSintegra, ConsumerNotesGiveRegister61PerRunOfRatesAndTransportDocumentsTheirRegisters70And71) {
  Documento(true, 25, 45, 65);
  Exec(
      "insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDBASEICMS, BDALIQICMS) "
      "values (7, 25, 3, 5102000, 100, 100, 12)");
  Item(true, 25, 1, "BDALIQICMS = 18, BDBASEICMS = 1000");
  Item(true, 25, 2, "BDALIQICMS = 18, BDBASEICMS = 500");
  Documento(true, 26, 45, 7);
  Documento(true, 27, 45, 8);
  Exec("update OKA_EMP_TMOVSAI set BDCIFFOB = 1 where BDCHAVE = 27");
  Exec("insert into OKA_EMP_TMOVSAICTR (BDCODEMP, BDCHAVE, BDREMETENTE, BDCIFFOB) values (7, 27, 48, 1)");
  Exec(
      "insert into OKA_EMP_TMOVSAICARTR (BDCODEMP, BDCHAVE, BDORDEM, BDNRNOTA, BDMODELNOTA, BDSERIENOTA, BDDATAEMI, "
      "BDVALTOT, BDCODTER) values (7, 27, 1, 123, 55, '1', '2024-03-02', 800, 45)");
  const std::string w = Arquivo();
  EXPECT_TRUE(Registro(w, "50").empty()) << w;
  EXPECT_EQ(Campos(w, "61", 58, 70), (std::vector<std::string>{"0000000150000", "0000000010000"})) << w;
  EXPECT_EQ(Campos(w, "61", 122, 125), (std::vector<std::string>{"1800", "1200"}));
  // Model 7: register 70 only; model 8: 70 and 71, the sender's data for a freight paid by it. One
  // 70 per document and CFOP, however many item rows it has.
  std::vector<std::string> w70 = Campos(w, "70", 41, 42);
  std::sort(w70.begin(), w70.end());
  EXPECT_EQ(w70, (std::vector<std::string>{"07", "08"}));
  ASSERT_EQ(Registro(w, "71").size(), 1u) << w;
  EXPECT_EQ(CampoSintegra(Registro(w, "71")[0], 52, 53), "SP");
  EXPECT_EQ(CampoSintegra(Registro(w, "71")[0], 95, 100), "000123");
}

TEST_F(RegistrosSintegra, ExportDataGiveRegister85OncePerExitWithItsLinesAndAProductOutsideTheRegistryIsNamed) {
  Documento(true, 25, 48, 55);
  Produtos(true, 25, {{.Ordem = 1, .Qtd = "4", .Valor = "10"}, {.Ordem = 2, .Produto = 77, .Qtd = "0", .Valor = "5"}});
  {
    TComponent wDono(nullptr);
    auto* x = TOKA_EMP_TMOVSAIEXPMGR::CreateMgr(&wDono, true, false);
    x->CommandText("select * from OKA_EMP_TMOVSAIEXP where 1 = 0");
    x->Append();
    x->SetCODEMP(cEmp);
    x->SetCHAVE(25);
    x->SetORDEM(1);
    x->SetNUMDECLARACAO("2403456789");
    x->Post();
  }
  Exec(
      "update OKA_EMP_TMOVSAIEXP set BDNATEXP = 1, BDNUMREGISTRO = '240312345678', BDRELACIONAMENTO = 1 where BDCHAVE "
      "= 25");
  const std::string w = Arquivo();
  ASSERT_EQ(Registro(w, "85").size(), 1u) << w;
  EXPECT_EQ(CampoSintegra(Registro(w, "85")[0], 3, 22), "02403456789000000002");
  EXPECT_EQ(Campos(w, "86", 86, 120),
            (std::vector<std::string>{"00000004000000000000250000000001000", "00000000000000000000000000000000500"}))
      << w;
  EXPECT_TRUE(TemMensagem("sem quantidade")) << ::testing::PrintToString(FMensagens);
  // Product 77 is not in the registry: blank description, NCM and unit, and a message.
  bool w77 = false;
  for (const auto& l : Registro(w, "75"))
    if (CampoSintegra(l, 19, 32) == "77            ") {  // the code as text: left-aligned, blank-filled
      w77 = true;
      EXPECT_EQ(CampoSintegra(l, 33, 99), std::string(67, ' '));
    }
  EXPECT_TRUE(w77) << w;
  EXPECT_TRUE(TemMensagem("Produto: 77 - Não encontrado")) << ::testing::PrintToString(FMensagens);
}

TEST_F(RegistrosSintegra, TheExportOperationsPairGoesIntoEveryFileWithState29AndElseOnlyIntoTheUnrestrictedSingleFile) {
  Exec("update or insert into TUF (BDCODUF, BDSIGLAUF, BDNOMEUF) values (29, 'BA', 'Bahia') matching (BDCODUF)");
  Exec(
      "update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (2900000, 'Salvador', 29) matching "
      "(BDCODCID)");
  RegistraParticipante(49, 29);  // BA
  Documento(true, 25, 48, 55);   // to SP: the note of the indirect export
  Documento(true, 26, 49, 55);   // to BA
  Documento(true, 27, 45, 55);   // to SC, the company's own state
  Produtos(true, 25, {{.Ordem = 1, .Qtd = "4", .Valor = "10"}});
  Produtos(true, 26, {{.Ordem = 1, .Valor = "30"}});
  Produtos(true, 27, {{.Ordem = 1, .Valor = "20"}});
  {
    // An indirect export of March through the trading company's note 25, as the screen stores it.
    TComponent wDono(nullptr);
    auto* o = TOKA_EMP_TMOVEXPMGR::CreateMgr(&wDono, true);
    o->CommandText("select * from OKA_EMP_TMOVEXP where 1 = 0");
    o->Append();
    o->FN("BDCODEMP").SetAsInteger(cEmp);
    o->FN("BDCHAVE").SetAsInteger(1);
    o->FN("BDNUMDECLARACAO").SetAsString("2403456789");
    o->FN("BDDATADECLARACAO").SetAsDateTime(EncodeDate(2024, 3, 4));
    o->FN("BDNATEXP").SetAsInteger(1);
    o->FN("BDNUMREGISTRO").SetAsString("240312345678");
    o->FN("BDDATAREGISTRO").SetAsDateTime(EncodeDate(2024, 3, 5));
    o->FN("BDRELACIONAMENTO").SetAsInteger(1);
    o->FN("BDDATAEXP").SetAsDateTime(EncodeDate(2024, 3, 10));
    o->Post();
    auto* n = TOKA_EMP_TMOVEXPNFSAIMGR::CreateMgr(&wDono, true);
    n->CommandText("select * from OKA_EMP_TMOVEXPNFSAI where 1 = 0");
    n->Append();
    n->SetCODEMP(cEmp);
    n->SetCHAVE(1);
    n->SetORDEM(1);
    n->SetCODPROD(2);
    n->SetCHAVELANSAI(25);
    n->Post();
  }
  const std::vector<std::string> wEstados = {"SINTEGRA_0007_202403_BA.TXT", "SINTEGRA_0007_202403_SC.TXT",
                                             "SINTEGRA_0007_202403_SP.TXT"};
  struct TCaso {
    const char* Nome;
    bool PorEstado;
    int CodUF;
    std::vector<std::string> Arquivos;
    bool ComOperacao;  // every file carries the operation's 85 and its 86
  };
  const std::vector<TCaso> wCasos = {
      {"one file, no state chosen", false, 0, {"CONV0007202403.TXT"}, true},
      {"one file, state 29", false, 29, {"CONV0007202403.TXT"}, true},
      {"one file, state 35", false, 35, {"CONV0007202403.TXT"}, false},
      {"one file per state, no state chosen", true, 0, wEstados, false},
      // Only BA's documents are read, yet the operations reach the SC and SP files too.
      {"one file per state, state 29", true, 29, wEstados, true},
  };
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    std::filesystem::remove_all(FPasta);
    std::filesystem::create_directories(FPasta);
    TOpcoesExportacaoSintegra o;
    o.GerarArquivoUF = c.PorEstado;
    o.CodUF = c.CodUF;
    Exporta({cEmp}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), o, nullptr, true, true);
    EXPECT_TRUE(FSucesso);
    std::vector<std::string> wNomes;
    for (const auto& a : FGravados) wNomes.push_back(std::filesystem::path(a).filename().string());
    std::sort(wNomes.begin(), wNomes.end());
    EXPECT_EQ(wNomes, c.Arquivos);
    for (const auto& a : FGravados) {
      const std::string w = Bytes(a);
      if (!c.ComOperacao) {
        EXPECT_TRUE(Registro(w, "85").empty()) << a << "\n" << w;
        EXPECT_TRUE(Registro(w, "86").empty()) << a << "\n" << w;
        continue;
      }
      // Declaration, its date, nature 2 (indirect), registration and its date.
      EXPECT_EQ(Campos(w, "85", 3, 42),
                (std::vector<std::string>{"02403456789" + std::string("20240304") + "2" + "240312345678" + "20240305"}))
          << a << "\n" << w;
      // The note 25: registration, number, product, quantity 4, unit 2.50, value 10.00, relationship 1.
      std::vector<std::string> w86;
      for (const auto& l : Registro(w, "86"))
        w86.push_back(CampoSintegra(l, 3, 14) + ":" + CampoSintegra(l, 53, 58) + ":" + CampoSintegra(l, 72, 121));
      EXPECT_EQ(w86, (std::vector<std::string>{"240312345678:000025:2             " + std::string("00000004000") +
                                               "000000000250" + "000000001000" + "1"}))
          << a << "\n" << w;
    }
  }
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

TEST_F(RegistrosSintegra, TransportComplementGives88DAnd88TOncePerDocumentAnd88CSorted) {
  Documento(true, 26, 45, 55);
  Documento(true, 25, 45, 55);
  // Two CFOP on exit 25.
  Item(true, 25, 2, "BDCODNAT = 6102000");
  for (int c : {25, 26})
    Exec("insert into OKA_EMP_TMOVSAIGRF (BDCODEMP, BDCHAVE, BDMODFRETE, BDMODTRANS, BDPLACA1) values (7, " +
         std::to_string(c) + ", 0, 0, 'ABC-1234')");
  Produtos(true, 25, {{.Ordem = 1, .Valor = "10"}, {.Ordem = 2, .Valor = "20"}});
  Produtos(true, 26, {{.Ordem = 1, .Valor = "30"}});
  const std::string w = Arquivo();
  EXPECT_EQ(Campos(w, "88T", 33, 38), (std::vector<std::string>{"000025", "000026"})) << w;
  EXPECT_EQ(Campos(w, "88T", 40, 40), (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(Campos(w, "88T", 72, 78), (std::vector<std::string>{"ABC1234", "ABC1234"}));
  EXPECT_EQ(Registro(w, "88D").size(), 2u) << w;
  EXPECT_EQ(Campos(w, "88C", 23, 28), (std::vector<std::string>{"000025", "000025", "000026"})) << w;
}

TEST_F(RegistrosSintegra, AnMGCompanyWithoutExitsInTheMonthGets88SMSWhileAnotherCompanyHasExits) {
  Exec("update or insert into TUF (BDCODUF, BDSIGLAUF, BDNOMEUF) values (31, 'MG', 'Minas Gerais') matching (BDCODUF)");
  Exec(
      "update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (3106200, 'Belo Horizonte', 31) "
      "matching (BDCODCID)");
  Exec("update TEMPRESAS set BDCODCID = 3106200, BDCODUF = 31 where BDCODEMP = 7");
  Documento(false, 15, 45, 55);
  // The other company's exit, transferred to it as the transfer screen does.
  FCenario->Transfere(Documento(true, 25, 45, 55));
  Exec("update OKA_EMP_TMOVSAI set BDREFLAN = 202403 where BDREFLAN is null");
  Exec("insert into OKA_EMP_TMOVENTGRF (BDCODEMP, BDCHAVE, BDMODFRETE) values (7, 15, 1)");
  const std::string w = Arquivo(cEmp, {}, {cEmp, cOutra});
  EXPECT_EQ(Campos(w, "88SM", 1, 5), (std::vector<std::string>{"88SMS"})) << w;
  // Beside the transport lines of the entry, all counted by register 90 (the structural check).
  EXPECT_EQ(Registro(w, "88T").size(), 1u) << w;
  EXPECT_EQ(CampoSintegra(Registro(w, "88T")[0], 40, 40), "2");
}

TEST_F(RegistrosSintegra, CommunicationNotesGive76And77OnceAndTheServiceCodeIn75AndATransportWithoutPayerIsCIF0) {
  Documento(true, 28, 45, 21);
  Exec(
      "insert into OKA_EMP_TMOVSAITELCONV (BDCODEMP, BDCHAVE, BDORDEMTEL, BDCODPROD, BDTIPORECEITA, BDCODTERMINAL, "
      "BDCNPJDESTINO, BDQUANTIDADE, BDVLRSER, BDVLRDESC, BDBASEICMS, BDALIQICMS) values (7, 28, 1, 2, 0, '4733334444', "
      "'22.333.444/0001-55', 1.5, 80, 0, 80, 25)");
  Documento(true, 29, 45, 8, 6);
  const std::string w = Arquivo();
  // One 76 per document, CFOP and rate, its item rows summed (own issue: revenue type 1), the
  // service item once, its code in 75.
  EXPECT_EQ(Campos(w, "76", 51, 51), (std::vector<std::string>{"1"})) << w;
  ASSERT_EQ(Registro(w, "77").size(), 1u) << w;
  EXPECT_EQ(CampoSintegra(Registro(w, "77")[0], 41, 64), "2          0000000001500");
  EXPECT_EQ(CampoSintegra(Registro(w, "77")[0], 101, 102), "25");
  bool w75 = false;
  for (const auto& l : Registro(w, "75"))
    if (CampoSintegra(l, 19, 32) == "2             ") w75 = true;
  EXPECT_TRUE(w75) << w;
  // The transport exit without freight payer, of situation 6.
  EXPECT_EQ(Campos(w, "70", 125, 126), (std::vector<std::string>{"0N"})) << w;
}

TEST_F(RegistrosSintegra, ReadingsGoOnlyIntoTheCompanysOwnStateFileAndNotWithInterstateOperationsOnly) {
  Documento(true, 25, 48, 55);  // a participant of SP, the company of SC
  Produtos(true, 25, {{.Ordem = 1, .Valor = "100"}});
  Exec(
      "insert into OKA_BASE_TCADMAQMRC (BDCODEMP, BDORDEMMAQ, BDNRMAQ, BDSERIEMAQ, BDTIPOMAQ) values (7, 1, 3, "
      "'BE0123456789', 3)");
  Exec(
      "insert into OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDORDEMMAQ, BDDATAREDZ, BDPOSCRO, BDPOSCRZ, BDNUMCUPINI, "
      "BDNUMCUPFIN, BDVALVENBRU, BDVALGTFINAL, BDSTICMS) values (7, 1, 1, '2024-03-04', 1234, 1234567, 1234567, "
      "1234600, 500, 90000, 20)");
  Exec(
      "insert into OKA_EMP_TREDZVARALIQ (BDCODEMP, BDCHAVE, BDORDEMICMS, BDALIQICMS, BDBASEICMS) values (7, 1, 1, 18, "
      "480)");
  std::string w = Arquivo();
  ASSERT_EQ(Registro(w, "60M").size(), 1u) << w;
  EXPECT_EQ(CampoSintegra(Registro(w, "60M")[0], 32, 57), "0032E234567234600234567234");
  EXPECT_EQ(Campos(w, "60A", 32, 35), (std::vector<std::string>{"F   ", "1800"}));
  // One file per state: the reading in the company's own state only (SP gets the exit alone).
  TOpcoesExportacaoSintegra o;
  o.GerarArquivoUF = true;
  Exporta({cEmp}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), o, nullptr, true, true);
  const std::string wSP = Bytes(Caminho("SINTEGRA_0007_202403_SP.TXT"));
  EXPECT_EQ(Registro(wSP, "50").size(), 1u) << wSP;
  EXPECT_TRUE(Registro(wSP, "60").empty()) << wSP;
  // Interstate operations only (item 1): no reading anywhere.
  o = {};
  o.IdentificacaoNat = 1;
  w = Arquivo(cEmp, o);
  EXPECT_TRUE(Registro(w, "60").empty()) << w;
}

TEST_F(RegistrosSintegra, AProductOfThreeLinesAndTheInventoryIsDescribedOnceAFileWithThatFilesMonth) {
  Documento(true, 25, 45, 55);
  Produtos(true, 25, {{.Ordem = 1, .Valor = "10"}, {.Ordem = 1, .Valor = "20"}, {.Ordem = 2, .Valor = "30"}});
  Exec(
      "insert into OKA_EMP_TMOVINV (BDCODEMP, BDCHAVE, BDCODPROD, BDREFINV, BDQTDINV, BDVLRUNITINV) values "
      "(7, 1, 2, 202312, 2.5, 3.2)");
  TOpcoesExportacaoSintegra o;
  o.DataInv = EncodeDate(2023, 12, 31);
  Exporta({cEmp}, EncodeDate(2024, 3, 1), EncodeDate(2024, 4, 30), o, nullptr, true, true);
  const std::string wMarco = Bytes(Caminho("CONV0007202403.TXT")), wAbril = Bytes(Caminho("CONV0007202404.TXT"));
  EXPECT_EQ(Registro(wMarco, "54").size(), 3u) << wMarco;
  EXPECT_EQ(Campos(wMarco, "74", 3, 50),
            (std::vector<std::string>{"20231231" + std::string("2             ") + "0000000002500" + "0000000000800"}));
  EXPECT_EQ(Campos(wMarco, "75", 3, 32),
            (std::vector<std::string>{"20240301" + std::string("20240331") + "2             "}))
      << wMarco;
  // The next month's file: the inventory again, the product described again with its dates.
  EXPECT_EQ(Registro(wAbril, "74").size(), 1u) << wAbril;
  EXPECT_EQ(Campos(wAbril, "75", 3, 32),
            (std::vector<std::string>{"20240401" + std::string("20240430") + "2             "}))
      << wAbril;
  EXPECT_EQ(Campos(wMarco, "75", 33, 99), (std::vector<std::string>{"22021000" + std::string("Água mineral com gás") +
                                                                    std::string(33, ' ') + "UN    "}));
}


// The product lines, and the register-50 and item rows of the documents, are read in batches of
// consecutive documents: whatever the batch's size (a line, two, three, the default), every file of
// the run, one per company or one per state, is the same to the byte and so are the messages. The month mixes entries and exits of interleaved keys,
// two CFOP on one entry, a zero-rate line beside 18 %, freight and insurance, a cancelled exit, and
// another company's entry among the keys.
TEST_F(RegistrosSintegra, TheFilesAreTheSameWhateverTheSizeOfTheBatchesOfProductLines) {
  Documento(false, 15, 45, 55);
  Item(false, 15, 2, "BDCODNAT = 2102000");
  Produtos(false, 15, {{.Ordem = 1, .Qtd = "2", .Valor = "600"},
                       {.Ordem = 1, .Qtd = "1", .Valor = "400", .Aliq = "0"},
                       {.Ordem = 2, .Qtd = "5", .Valor = "500", .Frete = "12.50", .Seguro = "3"}});
  Documento(true, 16, 48, 55);
  Produtos(true, 16, {{.Ordem = 1, .Valor = "1000"}, {.Ordem = 2, .Qtd = "3", .Valor = "500", .Desc = "10"}});
  const auto wOutra = Documento(false, 17, 45, 55);
  Produtos(false, 17, {{.Ordem = 1, .Valor = "700"}});
  FCenario->Transfere(wOutra);
  Exec("update OKA_EMP_TMOVENT set BDREFLAN = 202403 where BDREFLAN is null");
  Documento(false, 18, 48, 55);
  Produtos(false, 18, {{.Ordem = 1, .Valor = "1000"}, {.Ordem = 2, .Valor = "250"}, {.Ordem = 2, .Valor = "250"}});
  Documento(true, 19, 45, 55, 2);  // cancelled
  Produtos(true, 19, {{.Ordem = 1, .Valor = "1000"}});
  Documento(true, 20, 45, 55);
  Produtos(true, 20, {{.Ordem = 1, .Qtd = "4", .Valor = "1000"}, {.Ordem = 2, .Valor = "500", .Aliq = "12"}});
  const auto wRoda = [&](bool prPorEstado) {
    std::filesystem::remove_all(FPasta);
    std::filesystem::create_directories(FPasta);
    TOpcoesExportacaoSintegra o;
    o.GerarArquivoUF = prPorEstado;
    Exporta({cEmp, cOutra}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), o, nullptr, true, true);
    EXPECT_TRUE(FSucesso);
    std::vector<std::string> w;
    for (const auto& a : FGravados) w.push_back(std::filesystem::path(a).filename().string() + "\n" + Bytes(a));
    std::sort(w.begin(), w.end());
    w.insert(w.end(), FMensagens.begin(), FMensagens.end());
    return w;
  };
  const int wPadrao = TDaoSQL::GetLinhasLoteProdutos();
  for (const bool wPorEstado : {false, true}) {
    SCOPED_TRACE(wPorEstado ? "one file per state" : "one file per company");
    const std::vector<std::string> wInteiro = wRoda(wPorEstado);
    ASSERT_GE(wInteiro.size(), 2u);
    // With one file per company every product line has its register 54 (three of each entry of
    // the company, one of the other company's, two of each exit not cancelled), and the first
    // entry its freight and insurance lines.
    std::string wTudo;
    for (const auto& a : wInteiro) wTudo += a;
    if (!wPorEstado) EXPECT_EQ(Registro(wTudo, "54").size(), 11u + 2u) << wTudo;
    for (const int n : {1, 2, 3}) {
      SCOPED_TRACE(n);
      TDaoSQL::SetLinhasLoteProdutos(n);
      const std::vector<std::string> w = wRoda(wPorEstado);
      TDaoSQL::SetLinhasLoteProdutos(wPadrao);
      EXPECT_EQ(w, wInteiro);
    }
  }
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

}  // namespace RegistrosSintegraTest_
}  // namespace escrita
