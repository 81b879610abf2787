// The goods-document datasets of the EFD Contribuições export: incoming and outgoing documents of
// one company, one row per product line, the gates of the bookkeeping criterion and of the
// exclusively cumulative incidence, the SCP attribution and the natures kept out; documents typed
// on the screen and product lines as the stored rows hold them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/efd_contribuicoes/TelaContribuicoes.h"
#include "export/efd_contribuicoes/uBloco.h"
#include "export/efd_contribuicoes/uBloco0.h"
#include "export/efd_contribuicoes/uBlocoC.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uDaoLanBlocoC.h"
#include "export/efd_contribuicoes/uListaObjetos.h"
#include "export/efd_contribuicoes/uRegistrosBlocoC.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/ExecucaoEscrita.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::contribuicoes {
namespace DocumentosContribuicoesTest_ {

using teste::TCenarioLivros;

class ContribuicoesDocumentos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};

  // The export parameters as the configuration screen saves them.
  void Parametros(int prEmp, int prCriterio, int prIncidencia, const char* prSomenteBlocoP = "FALSE") {
    auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&FDono, true);
    m->getSelect_Edit(prEmp, 1);
    if (m->IsEmpty()) {
      m->Append();
      m->SetCODEMP(prEmp);
      m->SetCODIGO(1);
      m->SetREFERENCIA(202401);
    } else {
      m->Edit();
    }
    m->SetINCTRIB(prIncidencia);
    m->SetCODCRIT(prCriterio);
    m->FN("BDSOMENTEBLOCOP").SetAsString(prSomenteBlocoP);
    m->Post();
  }
  // The product lines of a stored document, as the entry screen's product grid stores them:
  // (item, product order, product, PIS CST, COFINS CST, PIS, COFINS).
  void Produtos(bool prSaida, int prChave,
                const std::vector<std::tuple<int, int, int, int, int, const char*, const char*>>& prLinhas,
                int prEmpresa = TCenarioLivros::cEmpresa) {
    for (const auto& [wItem, wOrdem, wProd, wCstPis, wCstCof, wPis, wCof] : prLinhas)
      FBanco.Conexao().ExecSQL(std::string("insert into ") + (prSaida ? "OKA_EMP_TMOVPROSAI" : "OKA_EMP_TMOVPROENT") +
                               " (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, BDCODCSTPIS, BDCODCSTCOF,"
                               " BDVLRITEM, BDVLRPIS, BDVLRCOFINS) values (" + std::to_string(prEmpresa) + ", " +
                               std::to_string(prChave) + ", " + std::to_string(wItem) + ", " + std::to_string(wOrdem) +
                               ", " + std::to_string(wProd) + ", " + std::to_string(wCstPis) + ", " +
                               std::to_string(wCstCof) + ", 100, " + wPis + ", " + wCof + ")");
  }
  // The selection of the export screen for company 7 (prPorSCP: its SCP lines under the SCP's code).
  TDaoAgregado& Fonte(bool prPorSCP = false) {
    TSQLMGR* wSel = TSQLMGR::CreateMgr(&FDono);
    wSel->CommandText(std::string("select BDCODEMP, 'FALSE' BDISSCP, '") + (prPorSCP ? "TRUE" : "FALSE") +
                      "' BDEXPORTAPORSCP from TEMPRESAS where BDCODEMP = 7");
    auto* d = new TDaoAgregado(&FDono, {7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), wSel);
    d->SetDAOEmpresas();
    d->SetDAOIntEmpresa({7});
    return *d;
  }
  // (company, key, item, product order or -1) of every row, in the dataset's order.
  static std::vector<std::tuple<int, int, int, int>> Linhas(TDAOFactory& prDao) {
    std::vector<std::tuple<int, int, int, int>> w;
    for (prDao.First(); !prDao.Eof(); prDao.Next())
      w.emplace_back(prDao.FN("BDCODEMP").AsInteger(), prDao.FN("BDCHAVE").AsInteger(), prDao.FN("BDORDEM").AsInteger(),
                     prDao.FN("BDORDEMPRO").IsNull() ? -1 : prDao.FN("BDORDEMPRO").AsInteger());
    return w;
  }
  // The same of the product lines a dataset of documents holds apart.
  static std::vector<std::tuple<int, int, int, int>> LinhasApartadas(TDAOFactory* prDao) {
    auto* d = dynamic_cast<TDaoLanBlocoC*>(prDao);
    return d && d->GetDaoLinhas() ? Linhas(*d->GetDaoLinhas()) : std::vector<std::tuple<int, int, int, int>>{};
  }
  // The branch 11 of company 7 (CNPJ 11.222.333/0002-62), registered as the office registers one:
  // "escrita empresa criar --matriz 7" (the head office's CNPJ registered before).
  void Filial() {
    std::string s;
    ASSERT_EQ(teste::ExecutaEscrita(FBanco, "empresa criar --codigo 11 --nome Filial --cnpj 11.222.333/0002-62 --uf SP"
                                            " --matriz 7", s),
              0)
        << s;
  }
  // The document prDoc kept by the branch as its number prNumero, with its product lines.
  void DaFilial(TCenarioLivros& c, teste::TDocumentoCenario prDoc, const std::string& prNumero,
                const std::vector<std::tuple<int, int, int, int, int, const char*, const char*>>& prLinhas) {
    prDoc.Empresa = 11;
    prDoc.Numero = prNumero;
    c.Grava(prDoc);
    Produtos(prDoc.Saida, prDoc.Chave, prLinhas, prDoc.Empresa);
  }
  // The file of March of company 7 (its branches with it) exported twice by the screen's run, each
  // time checked by prConfere, the second the same bytes; then no row of the run left behind, and
  // the ledger and orphan checks.
  void ExportaDuasVezes(const std::function<void(const std::string&)>& prConfere) {
    std::string wPrimeiro;
    for (int wVez = 0; wVez < 2; ++wVez) {
      SCOPED_TRACE(wVez);
      teste_contribuicoes::TPasta wPasta;
      teste_contribuicoes::TTela t(wPasta.Texto(), {7}, EncodeDate(2024, 3, 1));
      t.Exp->Execute();
      const std::string wArquivo = wPasta.Le("SPED_CONTRIBUICOES_000007_032024.txt");
      prConfere(wArquivo);
      if (wVez == 0) wPrimeiro = wArquivo;
      else EXPECT_EQ(wArquivo, wPrimeiro);
    }
    EXPECT_EQ(FBanco.Conexao().ConsultaSQL("select count(*) from TEXPORTACAO_SPED")[0][0].AsInteger(), 0);
    ConfereLivros();
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  // Two purchases of model 55 from the participant, stored as the screen stores them (the second of
  // number 4321 under a larger key, a day earlier when prSegundaAntes), and the unit UN of the
  // product lines the tests give them.
  auto DuasCompras(bool prSegundaAntes) {
    TCenarioLivros c(FBanco.Conexao());
    c.RegistraCadastroFederal();
    auto wPrimeira = TCenarioLivros::DocumentoPadrao();
    wPrimeira.Modelo = 55;
    wPrimeira.Participante = TCenarioLivros::cParticipante;
    auto wSegunda = wPrimeira;
    wSegunda.Chave = wPrimeira.Chave + 50;
    wSegunda.Numero = "4321";
    if (prSegundaAntes) wSegunda.Data = wPrimeira.Data - 1;
    c.Grava(wPrimeira);
    c.Grava(wSegunda);
    ConfereLivros();
    FBanco.Conexao().ExecSQL("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91,"
                             " 'UN', 'Unidade') matching (BDCODUNIMED)");
    return std::make_pair(wPrimeira, wSegunda);
  }
  // Company 7 under its CNPJ, the unit and product 20 of its notes' lines and the complementary
  // text 901 (code IC1) their documents cite.
  void CadastrosDosTextos() {
    auto& db = FBanco.Conexao();
    db.ExecSQL("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'UN',"
               " 'Unidade') matching (BDCODUNIMED)");
    db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '20', 'Caneta', 91)");
    db.ExecSQL("update TEMPRESAS set BDCNPJEMP = '11.222.333/0001-81' where BDCODEMP = 7");
    db.ExecSQL("insert into OKA_BASE_TCADINFCOM (BDORDEMINFCOM, BDCODEMP, BDCODINFCOM, BDDESCINFCOM) values "
               "(901, 7, 'IC1', 'Mercadoria devolvida')");
  }
};

TEST_F(ContribuicoesDocumentos, RowPerProductLineGatesAndNaturesKeptOut) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto wEnt = TCenarioLivros::DocumentoPadrao();
  wEnt.Modelo = 55;
  c.Grava(wEnt);
  auto wSai = TCenarioLivros::SaidaPadrao();
  wSai.Modelo = 55;
  c.Grava(wSai);
  // A second exit whose only item has a nature marked not to go to the EFD Contribuições.
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT, BDNAOEXPEFDCONT) values "
                           "(5949000, 'Outra saída', ' true ')");
  auto wFora = TCenarioLivros::SaidaPadrao();
  wFora.Chave = 26;
  wFora.Numero = "26";
  wFora.Itens = {{1, 5949000, "80.00"}};
  c.Grava(wFora);
  ConfereLivros();
  // Entry item 1 at two PIS/COFINS lines (one product at two rates), item 2 without product lines;
  // the exit has one line on each item.
  Produtos(false, wEnt.Chave, {{1, 1, 10, 50, 50, "1.65", "7.60"}, {1, 2, 10, 70, 70, "0", "0"}});
  Produtos(true, wSai.Chave, {{1, 1, 20, 1, 1, "16.50", "76.00"}, {2, 1, 21, 1, 50, "8.25", "38.00"}});

  // Without parameters of criterion 3: every column, no row.
  Parametros(7, 1, 0);
  {
    TDaoAgregado& d = Fonte();
    d.SetDAOLancamentoEntrada(7);
    d.SetDAOLancamentoSaida(7);
    EXPECT_TRUE(d.FDaoLanBlocoCEnt->IsEmpty());
    EXPECT_TRUE(d.FDaoLanBlocoCSai->IsEmpty());
    for (const char* wCol : {"BDCODMATRIZ", "BDIND_OPER", "BDORDEMPRO", "BDCODCSTPIS", "BDVLRTOTPISPROD", "BDCGCTER",
                             "bdcredito", "bddebitoref"}) {
      EXPECT_NE(d.FDaoLanBlocoCEnt->FindField(wCol), nullptr) << wCol;
      EXPECT_NE(d.FDaoLanBlocoCSai->FindField(wCol), nullptr) << wCol;
    }
  }

  Parametros(7, 3, 0);
  {
    TDaoAgregado& d = Fonte();
    d.SetDAOLancamentoEntrada(7);
    using L = std::vector<std::tuple<int, int, int, int>>;
    // A C100 document comes as one row without item, its product lines (and the item without any)
    // apart.
    EXPECT_EQ(Linhas(*d.FDaoLanBlocoCEnt), (L{{7, wEnt.Chave, 0, -1}}));
    EXPECT_EQ(LinhasApartadas(d.FDaoLanBlocoCEnt),
              (L{{7, wEnt.Chave, 1, 1}, {7, wEnt.Chave, 1, 2}, {7, wEnt.Chave, 2, -1}}));
    d.FDaoLanBlocoCEnt->First();
    EXPECT_EQ(d.FDaoLanBlocoCEnt->FN("BDPORDOCUMENTO").AsInteger(), 1);
    EXPECT_EQ(d.FDaoLanBlocoCEnt->FN("BDIND_OPER").AsInteger(), 0);
    EXPECT_EQ(d.FDaoLanBlocoCEnt->FN("BDQTDEPROD").AsInteger(), 2);
    EXPECT_EQ(d.FDaoLanBlocoCEnt->FN("BDVLRTOTPISPROD").AsCurrency(), Currency::Parse("1.65"));
    EXPECT_EQ(d.FDaoLanBlocoCEnt->FN("BDVLRTOTCOFINSPROD").AsCurrency(), Currency::Parse("7.60"));
    EXPECT_EQ(d.FDaoLanBlocoCEnt->FN("BDMODELO").AsInteger(), 55);
    // The nature-less second exit is kept out; the first has its two product lines apart.
    d.SetDAOLancamentoSaida(7);
    EXPECT_EQ(Linhas(*d.FDaoLanBlocoCSai), (L{{7, wSai.Chave, 0, -1}}));
    EXPECT_EQ(LinhasApartadas(d.FDaoLanBlocoCSai), (L{{7, wSai.Chave, 1, 1}, {7, wSai.Chave, 2, 1}}));
    d.FDaoLanBlocoCSai->First();
    EXPECT_EQ(d.FDaoLanBlocoCSai->FN("BDIND_OPER").AsInteger(), 1);
    EXPECT_EQ(d.FDaoLanBlocoCSai->FN("BDVLRTOTCOFINSPROD").AsCurrency(), Currency::Parse("114.00"));
    // Another company's documents are not in a company's rows; another period has none.
    d.SetDAOLancamentoSaida(9);
    EXPECT_TRUE(d.FDaoLanBlocoCSai->IsEmpty());

    // The SCP's lines come out under the SCP's code when the selection asks for it, a row per line;
    // no document then comes as one row, and the lines apart hold none.
    TDaoAgregado& s = Fonte(true);
    s.SetDAOLancamentoEntrada(7);
    EXPECT_EQ(Linhas(*s.FDaoLanBlocoCEnt), (L{{7, wEnt.Chave, 2, -1}}));
    EXPECT_EQ(LinhasApartadas(s.FDaoLanBlocoCEnt), L{});
    s.SetDAOLancamentoEntrada(TCenarioLivros::cEmpresaSCP);
    EXPECT_EQ(Linhas(*s.FDaoLanBlocoCEnt), (L{{8, wEnt.Chave, 1, 1}, {8, wEnt.Chave, 1, 2}}));
    EXPECT_EQ(LinhasApartadas(s.FDaoLanBlocoCEnt), L{});
    s.FDaoLanBlocoCEnt->First();
    EXPECT_EQ(s.FDaoLanBlocoCEnt->FN("BDCODMATRIZ").AsInteger(), 8);
  }

  // Exclusively cumulative: no incoming documents, the outgoing ones stay.
  Parametros(7, 3, 1);
  {
    TDaoAgregado& d = Fonte();
    d.SetDAOLancamentoEntrada(7);
    d.SetDAOLancamentoSaida(7);
    EXPECT_TRUE(d.FDaoLanBlocoCEnt->IsEmpty());
    EXPECT_EQ(d.FDaoLanBlocoCSai->RecordCount(), 1);
    EXPECT_EQ(LinhasApartadas(d.FDaoLanBlocoCSai).size(), 2u);
  }
  // A company that exports only block P has no document rows.
  Parametros(7, 3, 0, "TRUE");
  {
    TDaoAgregado& d = Fonte();
    d.SetDAOLancamentoEntrada(7);
    d.SetDAOLancamentoSaida(7);
    EXPECT_TRUE(d.FDaoLanBlocoCEnt->IsEmpty());
    EXPECT_TRUE(d.FDaoLanBlocoCSai->IsEmpty());
  }
  ConfereLivros();
}

// Which documents come as one row with their product lines apart: those the walk takes whole as a
// C100 (not in an export by SCP, above). An entry of model 55 with an item of CFOP 125x (electricity, which may go to C500) and a
// utility bill keep a row per product line, as does a communication bill sold; an exit of model 55
// with the same CFOP is a C100.
TEST_F(ContribuicoesDocumentos, OnlyTheDocumentsTakenWholeAsC100ComeAsOneRow) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT) values (1253000, 'Compra de energia')");
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT) values (5253000, 'Venda de energia')");
  struct TCaso {
    bool Saida;
    int Chave, Modelo, Natureza, PorDocumento;
  };
  const std::vector<TCaso> wCasos{{false, 30, 55, 1253000, 0}, {false, 31, 6, 1102000, 0},
                                  {false, 32, 55, 1102000, 1}, {true, 40, 55, 5253000, 1},
                                  {true, 41, 22, 5102000, 0}};
  for (const TCaso& k : wCasos) {
    auto d = k.Saida ? TCenarioLivros::SaidaPadrao() : TCenarioLivros::DocumentoPadrao();
    d.Modelo = k.Modelo;
    d.Chave = k.Chave;
    d.Numero = std::to_string(k.Chave);
    d.Itens = {{1, k.Natureza, "100.00"}};
    c.Grava(d);
    Produtos(k.Saida, k.Chave, {{1, 1, 10, 50, 50, "1.65", "7.60"}, {1, 2, 10, 50, 50, "1.65", "7.60"}});
  }
  ConfereLivros();
  Parametros(7, 3, 0);
  using L = std::vector<std::tuple<int, int, int, int>>;
  TDaoAgregado& d = Fonte();
  d.SetDAOLancamentoEntrada(7);
  d.SetDAOLancamentoSaida(7);
  for (const TCaso& k : wCasos) {
    SCOPED_TRACE(k.Chave);
    TDAOFactory* w = k.Saida ? d.FDaoLanBlocoCSai : d.FDaoLanBlocoCEnt;
    L wLinhas;
    for (const auto& r : Linhas(*w))
      if (std::get<1>(r) == k.Chave) wLinhas.push_back(r);
    const L wTodas{{7, k.Chave, 1, 1}, {7, k.Chave, 1, 2}};
    EXPECT_EQ(wLinhas, (k.PorDocumento ? L{{7, k.Chave, 0, -1}} : wTodas));
    ASSERT_TRUE(w->SearchKey("BDCODEMP;BDCHAVE", {Variant(7), Variant(k.Chave)}));
    EXPECT_EQ(w->FN("BDPORDOCUMENTO").AsInteger(), k.PorDocumento);
    L wApartadas;
    for (const auto& r : LinhasApartadas(w))
      if (std::get<1>(r) == k.Chave) wApartadas.push_back(r);
    // (the lines apart hold every document of a C100 model, whether it comes as one row or not)
    EXPECT_EQ(wApartadas, k.Modelo == 55 ? wTodas : L{});
  }
  ConfereLivros();
}

// The documents come by key, their product lines apart by key, item and line, whatever the order the
// documents and lines were stored in (the later key first, an item's second line before its first), held or read
// forward only, entries and exits alike.
TEST_F(ContribuicoesDocumentos, RowsComeInKeyItemAndLineOrderWhateverTheStoredOrder) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  using L = std::vector<std::tuple<int, int, int, int>>;
  for (const bool wSaida : {false, true}) {
    SCOPED_TRACE(wSaida ? "saídas" : "entradas");
    const int wPrimeira = wSaida ? 60 : 50;
    for (const int wChave : {wPrimeira + 4, wPrimeira + 3}) {
      auto d = wSaida ? TCenarioLivros::SaidaPadrao() : TCenarioLivros::DocumentoPadrao();
      d.Modelo = 55;
      d.Chave = wChave;
      d.Numero = std::to_string(wChave);
      c.Grava(d);
    }
    Produtos(wSaida, wPrimeira + 4, {{2, 2, 10, 50, 50, "1.65", "7.60"}, {2, 1, 10, 50, 50, "1.65", "7.60"},
                                     {1, 1, 10, 50, 50, "1.65", "7.60"}});
    Produtos(wSaida, wPrimeira + 3, {{1, 2, 10, 70, 70, "0", "0"}, {1, 1, 10, 70, 70, "0", "0"}});
  }
  ConfereLivros();
  Parametros(7, 3, 0);
  for (const bool wSaida : {false, true})
    for (const bool wSoAvanco : {false, true}) {
      SCOPED_TRACE(std::string(wSaida ? "saídas" : "entradas") + (wSoAvanco ? ", só para a frente" : ""));
      TDaoAgregado& d = Fonte();
      const int k = wSaida ? 60 : 50;
      TDAOFactory* w;
      if (wSaida) {
        d.SetDAOLancamentoSaida(7, wSoAvanco);
        w = d.FDaoLanBlocoCSai;
      } else {
        d.SetDAOLancamentoEntrada(7, wSoAvanco);
        w = d.FDaoLanBlocoCEnt;
      }
      EXPECT_EQ(Linhas(*w), (L{{7, k + 3, 0, -1}, {7, k + 4, 0, -1}}));
      EXPECT_EQ(LinhasApartadas(w), (L{{7, k + 3, 1, 1}, {7, k + 3, 1, 2}, {7, k + 3, 2, -1}, {7, k + 4, 1, 1},
                                       {7, k + 4, 2, 1}, {7, k + 4, 2, 2}}));
    }
  ConfereLivros();
}

// The participant of each row is its dated version in force at the start month: the latest not after
// it, else the earliest; a participant without dated versions gives its registry row. Entries and
// exits alike, the row of each document (two lines and an item without lines, taken whole as a C100)
// with its line count and totals.
TEST_F(ContribuicoesDocumentos, EachRowNamesTheParticipantsVersionInForceAtTheStartMonth) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  for (const char* wSql :
       {// The scenario's participant (TCenarioLivros::cParticipante, 45) has its version of 202401 too.
        "insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER, BDCGCTER) values (45, 202312, 'Dezembro',"
        " '11.222.333/0001-81')",
        "insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER, BDCGCTER) values (45, 202403, 'Marco',"
        " '11.222.333/0001-81')",
        "insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER, BDCGCTER) values (45, 202404, 'Abril',"
        " '11.222.333/0001-81')",
        "insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (46, 'Cadastro 46', '22.333.444/0001-05')",
        "insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER, BDCGCTER) values (46, 202406, 'Junho',"
        " '22.333.444/0001-05')",
        "insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER, BDCGCTER) values (46, 202409, 'Setembro',"
        " '22.333.444/0001-05')",
        "insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (47, 'Cadastro 47', '33.444.555/0001-10')"})
    FBanco.Conexao().ExecSQL(wSql);
  struct TCaso {
    int Participante;
    const char* Nome;
  };
  const std::vector<TCaso> wCasos{{45, "Marco"}, {46, "Junho"}, {47, "Cadastro 47"}};
  for (const bool wSaida : {false, true}) {
    int wChave = wSaida ? 80 : 70;
    for (const TCaso& k : wCasos) {
      auto d = wSaida ? TCenarioLivros::SaidaPadrao() : TCenarioLivros::DocumentoPadrao();
      d.Modelo = 55;
      d.Chave = wChave;
      d.Numero = std::to_string(wChave);
      d.Participante = k.Participante;
      c.Grava(d);
      Produtos(wSaida, wChave, {{1, 1, 10, 50, 50, "1.65", "7.60"}, {1, 2, 10, 50, 50, "2.00", "9.25"}});
      ++wChave;
    }
  }
  ConfereLivros();
  Parametros(7, 3, 0);
  for (const bool wSaida : {false, true}) {
    SCOPED_TRACE(wSaida ? "saídas" : "entradas");
    TDaoAgregado& d = Fonte();
    TDAOFactory* w;
    if (wSaida) {
      d.SetDAOLancamentoSaida(7, true);
      w = d.FDaoLanBlocoCSai;
    } else {
      d.SetDAOLancamentoEntrada(7, true);
      w = d.FDaoLanBlocoCEnt;
    }
    std::vector<std::pair<int, std::string>> wNomes;
    for (w->First(); !w->Eof(); w->Next()) {
      wNomes.emplace_back(w->FN("BDCHAVE").AsInteger(), w->FN("BDNOMETER").AsString());
      EXPECT_EQ(w->FN("BDQTDEPROD").AsInteger(), 2);
      EXPECT_EQ(w->FN("BDVLRTOTPISPROD").AsCurrency(), Currency::Parse("3.65"));
      EXPECT_EQ(w->FN("BDVLRTOTCOFINSPROD").AsCurrency(), Currency::Parse("16.85"));
    }
    const int k = wSaida ? 80 : 70;
    std::vector<std::pair<int, std::string>> wEsperado;
    for (int i = 0; i < 3; ++i) wEsperado.emplace_back(k + i, wCasos[i].Nome);
    EXPECT_EQ(wNomes, wEsperado);
  }
  ConfereLivros();
}

// The complementary texts of the period's documents, searched by company and key.
TEST_F(ContribuicoesDocumentos, ComplementaryTextsOfThePeriod) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto wEnt = TCenarioLivros::DocumentoPadrao();
  c.Grava(wEnt);
  Parametros(7, 3, 0);
  auto& k = FBanco.Conexao();
  k.ExecSQL("insert into OKA_BASE_TCADINFCOM (BDORDEMINFCOM, BDCODEMP, BDCODINFCOM, BDDESCINFCOM) values "
            "(901, 7, 'IC1', 'Mercadoria em consignação')");
  k.ExecSQL("insert into OKA_EMP_TMOVENTINFCOM (BDCODEMP, BDCHAVE, BDORDEMIC, BDORDEMINFCOM) values (7, " +
            std::to_string(wEnt.Chave) + ", 1, 901)");
  TDaoAgregado& d = Fonte();
  d.FWhereEmp = TFiltroEmpresas::Empresas({7});
  d.SetDAOLancamentoEntrada(7);
  auto* wC110 = static_cast<TDaoLanEntrada*>(d.FDaoLanBlocoCEnt)->GetDaoC110();
  ASSERT_NE(wC110, nullptr);
  ASSERT_TRUE(wC110->SearchKey("BDCODEMP;BDCHAVE", {Variant(7), Variant(wEnt.Chave)}));
  EXPECT_EQ(wC110->FN("BDCODINFCOM").AsString(), "IC1");
  EXPECT_EQ(wC110->FN("BDDESCINFCOM").AsString(), "Mercadoria em consignação");
  EXPECT_EQ(wC110->RecordCount(), 1);
  // The same period again keeps the query open; the exits have none.
  d.SetDAOLancamentoSaida(7);
  EXPECT_TRUE(static_cast<TDaoLanSaida*>(d.FDaoLanBlocoCSai)->GetDaoC110()->IsEmpty());
}

// The export driver as the writers see it: the owner that holds the run's inconsistency list.
class TDonoTeste : public TComponent, public TDonoBlocos {
public:
  TDonoTeste() : TComponent(nullptr), FLista(new TInconsistencias_KVT(this)) {}
  TInconsistencias_KVT* GetInconsistencias() override { return FLista; }
  std::vector<std::string> Textos() const {
    std::vector<std::string> w;
    for (const TItemInconsistencia& i : FLista->Itens()) w.push_back(i.FMensagem);
    return w;
  }
  TInconsistencias_KVT* FLista;
};

// The goods walk of block C over the entries and exits of a company, as the driver steps it: the
// establishment of C010, the messages, block 0's natures and products, the frame of the block.
TEST_F(ContribuicoesDocumentos, GoodsWalkEstablishmentMessagesAndFrame) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  FBanco.Conexao().ExecSQL("update TEMPRESAS set BDCNPJEMP = '11.222.333/0001-81' where BDCODEMP = 7");
  auto wEnt = TCenarioLivros::DocumentoPadrao();
  wEnt.Modelo = 55;
  c.Grava(wEnt);
  auto wSemProdutos = TCenarioLivros::DocumentoPadrao();
  wSemProdutos.Chave = 16;
  wSemProdutos.Numero = "16";
  wSemProdutos.Modelo = 1;
  c.Grava(wSemProdutos);
  auto wCancelada = TCenarioLivros::DocumentoPadrao();
  wCancelada.Chave = 17;
  wCancelada.Numero = "17";
  wCancelada.Modelo = 55;
  wCancelada.Situacao = 2;
  c.Grava(wCancelada);
  auto wSai = TCenarioLivros::SaidaPadrao();
  wSai.Modelo = 55;
  c.Grava(wSai);
  ConfereLivros();
  FBanco.Conexao().ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) values (7, '10', "
                           "'Parafuso', 'P10')");
  Produtos(false, wEnt.Chave, {{1, 1, 10, 50, 50, "1.65", "7.60"}, {1, 2, 10, 70, 70, "0", "0"}});
  Produtos(false, wCancelada.Chave, {{1, 1, 11, 50, 50, "1.65", "7.60"}});  // a product of its own
  Produtos(true, wSai.Chave, {{1, 1, 20, 1, 1, "16.50", "76.00"}, {2, 1, 21, 1, 50, "8.25", "38.00"}});
  Parametros(7, 3, 0);

  TDonoTeste wDono;
  TSQLMGR* wSel = TSQLMGR::CreateMgr(&wDono);
  wSel->CommandText("select BDCODEMP, 'FALSE' BDISSCP, 'FALSE' BDEXPORTAPORSCP from TEMPRESAS where BDCODEMP = 7");
  TBloco wBloco(&wDono, {7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), wSel);
  TDaoAgregado& d = *wBloco.DaoAgregado();
  d.SetDAOEmpresas();
  d.SetDAOIntEmpresa({7});
  d.FWhereEmp = TFiltroEmpresas::Empresas({7});
  TBlocoC& bc = *wBloco.BlocoC();
  // The driver's loop: a walk that consumed its rows moved the cursor and set the flag.
  auto Percorre = [&](TDAOFactory* prDao) {
    d.FDaoLanBlocoCPadrao = prDao;
    for (prDao->First(); !prDao->Eof();) {
      d.FTemProduto = false;
      const int wAntes = prDao->GetRecNo();
      bc.SetDadosC100(false);
      if (prDao->GetRecNo() == wAntes && !d.FTemProduto) prDao->Next();
    }
  };
  d.SetDAOLancamentoEntrada(7);
  Percorre(d.FDaoLanBlocoCEnt);
  d.SetDAOLancamentoSaida(7);
  Percorre(d.FDaoLanBlocoCSai);

  // One establishment, of the company's CNPJ digits, with the four documents walked.
  ASSERT_EQ(bc.GetBlocoC_RegC010().Count(), 1);
  const auto* e = bc.GetBlocoC_RegC010().Objeto<TBlocoC_RegC010>(0);
  EXPECT_EQ(e->CNPJ, "11222333000181");
  EXPECT_EQ(e->CodEmp, -1);
  EXPECT_EQ(e->Reg_C100.Count(), 4);
  const std::string k = " chave: ";
  const auto wMsgs = wDono.Textos();
  auto Conta = [&](const std::string& t) { return std::count(wMsgs.begin(), wMsgs.end(), t); };
  // The model 55 notes without key (not the cancelled one), the model 1 note without products, the
  // exit line whose PIS CST 01 meets COFINS CST 50.
  EXPECT_EQ(Conta("Lançamento de entrada" + k + std::to_string(wEnt.Chave) +
                  " - Não possui número de chave NF-e informado."),
            1);
  EXPECT_EQ(Conta("Lançamento de entrada" + k + "17 - Não possui número de chave NF-e informado."), 0);
  EXPECT_EQ(Conta("Lançamento de saída" + k + std::to_string(wSai.Chave) +
                  " - Não possui número de chave NF-e informado."),
            1);
  EXPECT_EQ(Conta("Lançamento de entrada" + k + "16 - Sem produtos lançados."), 1);
  EXPECT_EQ(Conta("Lançamento de saída" + k + std::to_string(wSai.Chave) +
                  " - Produtos com CST de PIS diferente da CST de Cofins."),
            1);
  // Nothing else of the walk's own (the product lines without account are reported by the account
  // collector under its own title).
  EXPECT_EQ(std::count_if(wMsgs.begin(), wMsgs.end(), [](const std::string& m) { return m.rfind("Lançamento de", 0) == 0; }),
            4);
  // Block 0 got the natures and the products of the documents that count (the cancelled one
  // registers nothing but its participant).
  TLista0140* wEstab = wBloco.Bloco0()->GetIndice0140(7);
  ASSERT_NE(wEstab, nullptr);
  EXPECT_EQ(wEstab->REG_0400.Count(), 2);  // the purchase and the sale
  EXPECT_EQ(wEstab->REG_0200.Count(), 3);  // products 10, 20 and 21

  // C010 with IND_ESCRI 2, then the frame: C001 with data, C990 with the block's lines.
  bc.GetRegC010();
  TStringListWriter wArquivo;
  bc.SetDadosBlocoPrincipal(wArquivo);
  ASSERT_EQ(wArquivo.Count(), 3);
  EXPECT_EQ(wArquivo.Strings(0), "|C001|0|");
  EXPECT_EQ(wArquivo.Strings(1), "|C010|11222333000181|2|");
  EXPECT_EQ(wArquivo.Strings(2), "|C990|3|");

  // The next company starts empty; with nothing walked C001 carries 1.
  wBloco.LimpaDados();
  EXPECT_EQ(bc.GetBlocoC_RegC010().Count(), 0);
}

// ---- the driver's block C: the procedure's lines with the walk's registries ----------------------

// The lines of block C of an exported file, C001 to C990.
std::vector<std::string> BlocoC(const std::string& prArquivo) {
  std::vector<std::string> w;
  for (const std::string& l : teste::LinhasEfd(prArquivo))
    if (l.rfind("|C", 0) == 0) w.push_back(l);
  return w;
}

TEST_F(ContribuicoesDocumentos, TypedAndBulkImportedNotesGiveTheSameBlockC) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto wEnt = TCenarioLivros::DocumentoPadrao();
  wEnt.Modelo = 55;
  wEnt.Participante = TCenarioLivros::cParticipante;
  auto wSai = TCenarioLivros::SaidaPadrao();
  wSai.Modelo = 55;
  wSai.Participante = TCenarioLivros::cParticipante;
  c.Grava(wEnt);
  c.Grava(wSai);
  ConfereLivros();
  Parametros(7, 3, 2);
  auto Exporta = [&]() {
    teste_contribuicoes::TPasta wPasta;
    teste_contribuicoes::TTela t(wPasta.Texto(), {7}, EncodeDate(2024, 3, 1));
    t.Exp->Execute();
    return wPasta.Le("SPED_CONTRIBUICOES_000007_032024.txt");
  };
  const std::vector<std::string> wNaTela = BlocoC(Exporta());
  // One establishment; each note with its identification and the amounts of its items (no product
  // lines: no C170).
  ASSERT_EQ(wNaTela.size(), 5u) << ::testing::PrintToString(wNaTela);
  EXPECT_EQ(wNaTela[0], "|C001|0|");
  EXPECT_EQ(wNaTela[1].rfind("|C010|", 0), 0u);
  EXPECT_EQ(wNaTela[2].rfind("|C100|0|1|" + std::to_string(TCenarioLivros::cParticipante) + "|55|00|", 0), 0u)
      << wNaTela[2];
  EXPECT_NE(wNaTela[2].find("|1500,00|"), std::string::npos) << wNaTela[2];
  EXPECT_EQ(wNaTela[3].rfind("|C100|1|0|" + std::to_string(TCenarioLivros::cParticipante) + "|55|00|", 0), 0u)
      << wNaTela[3];
  EXPECT_EQ(wNaTela[4], "|C990|5|");
  // The same notes by the bulk import: the same block C.
  c.Exclui(wEnt);
  c.Exclui(wSai);
  c.ImportaEmLote(wEnt);
  c.ImportaEmLote(wSai);
  ConfereLivros();
  EXPECT_EQ(BlocoC(Exporta()), wNaTela);
  EXPECT_EQ(FBanco.Conexao().ConsultaSQL("select count(*) from TEXPORTACAO_SPED")[0][0].AsInteger(), 0);
}

TEST_F(ContribuicoesDocumentos, DriverBlockCGatesAndTheProcedureRowsGoAtEveryCompanysEnd) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto wEnt = TCenarioLivros::DocumentoPadrao();
  wEnt.Modelo = 55;
  wEnt.Participante = TCenarioLivros::cParticipante;
  auto wSai = TCenarioLivros::SaidaPadrao();
  wSai.Modelo = 55;
  wSai.Participante = TCenarioLivros::cParticipante;
  c.Grava(wEnt);
  c.Grava(wSai);
  auto Exporta = [&]() {
    teste_contribuicoes::TPasta wPasta;
    teste_contribuicoes::TTela t(wPasta.Texto(), {7}, EncodeDate(2024, 3, 1));
    t.Exp->Execute();
    return BlocoC(wPasta.Le("SPED_CONTRIBUICOES_000007_032024.txt"));
  };
  auto Restos = [&]() {
    return FBanco.Conexao().ConsultaSQL("select count(*) from TEXPORTACAO_SPED")[0][0].AsInteger();
  };
  using V = std::vector<std::string>;
  // Criterion other than documents one by one: no goods document, block C empty.
  Parametros(7, 1, 2);
  EXPECT_EQ(Exporta(), (V{"|C001|1|", "|C990|2|"}));
  // Exits only with PIS/COFINS: the exit without them leaves nothing; the entry stays.
  Parametros(7, 3, 2);
  FBanco.Conexao().ExecSQL("update OKA_INT_TSPED_PIS_COFINS set BDEXPNFCOMVALSAI = 'TRUE' where BDCODEMP = 7");
  const V wSoEntrada = Exporta();
  ASSERT_EQ(wSoEntrada.size(), 4u) << ::testing::PrintToString(wSoEntrada);
  EXPECT_EQ(wSoEntrada[2].rfind("|C100|0|", 0), 0u);
  // Exclusively cumulative: no entries either.
  Parametros(7, 3, 1);
  EXPECT_EQ(Exporta(), (V{"|C001|1|", "|C990|2|"}));
  // A financial institution files no block C; the procedure's lines of the company do not stay.
  Parametros(7, 3, 2);
  FBanco.Conexao().ExecSQL("update OKA_INT_TSPED_PIS_COFINS set BDEXPNFCOMVALSAI = 'FALSE' where BDCODEMP = 7");
  FBanco.Conexao().ExecSQL("update or insert into OKA_BASE_TEMPPARFED (BDCODEMP, BDREFEMP, BDINDATIV, BDINDNATPJ) values (7, 202001, 3, 0)"
                           " matching (BDCODEMP, BDREFEMP)");
  EXPECT_EQ(Exporta(), (V{"|C001|1|", "|C990|2|"}));
  EXPECT_EQ(Restos(), 0);
  EXPECT_EQ(FBanco.Conexao().ConsultaSQL("select count(*) from TEXPORTACAO_SPED_INCO")[0][0].AsInteger(), 0);
}

// With SCPs filed apart, the lines of an item linked to the SCP go to the SCP's file, under the
// SCP's establishment, and the company's file keeps the note with its own item only.
TEST_F(ContribuicoesDocumentos, ItemsOfAnSCPFiledApartLeaveTheCompanysFile) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto wEnt = TCenarioLivros::DocumentoPadrao();  // item 1 by the SCP, item 2 the company's
  wEnt.Modelo = 55;
  wEnt.Participante = TCenarioLivros::cParticipante;
  c.Grava(wEnt);
  Produtos(false, wEnt.Chave, {{1, 1, 10, 50, 50, "16.50", "76.00"}, {2, 1, 11, 50, 50, "8.25", "38.00"}});
  FBanco.Conexao().ExecSQL("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, "
                           "'KG', 'Quilograma') matching (BDCODUNIMED)");
  for (const char* p : {"10", "11"})
    FBanco.Conexao().ExecSQL(std::string("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values "
                                         "(7, '") + p + "', 'Produto " + p + "', 91)");
  Parametros(7, 3, 2);
  FBanco.Conexao().ExecSQL("update OKA_INT_TSPED_PIS_COFINS set BDEXPORTAPORSCP = TRUE where BDCODEMP = 7");
  auto C170 = [&](int prEmpresa) {
    teste_contribuicoes::TPasta wPasta;
    teste_contribuicoes::TTela t(wPasta.Texto(), {prEmpresa}, EncodeDate(2024, 3, 1));
    t.Exp->Execute();
    std::vector<std::string> w;
    for (const std::string& l : BlocoC(wPasta.Le("SPED_CONTRIBUICOES_00000" + std::to_string(prEmpresa) + "_032024.txt")))
      if (l.rfind("|C170|", 0) == 0) w.push_back(teste::CamposEfd(l)[3]);
    return w;
  };
  EXPECT_EQ(C170(7), (std::vector<std::string>{"11"}));
  // Filed together, both lines are the company's.
  FBanco.Conexao().ExecSQL("update OKA_INT_TSPED_PIS_COFINS set BDEXPORTAPORSCP = FALSE where BDCODEMP = 7");
  EXPECT_EQ(C170(7), (std::vector<std::string>{"10", "11"}));
  EXPECT_EQ(FBanco.Conexao().ConsultaSQL("select count(*) from TEXPORTACAO_SPED")[0][0].AsInteger(), 0);
}

// The readings dataset: one row per reading and product group. A reading without product lines is
// one row with its reading columns; a product sold under two ICMS rates with the same PIS/COFINS is
// one PIS row and one COFINS row with the values summed (the ICMS rate is not a column of the
// group), and its lines of another source are rows of their own; with another criterion, nothing.
TEST_F(ContribuicoesDocumentos, ReadingsOneRowPerProductGroupAndOneForAReadingWithoutProducts) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto& db = FBanco.Conexao();
  db.ExecSQL("insert into OKA_BASE_TCADMAQMRC (BDCODEMP, BDORDEMMAQ, BDNRMAQ, BDSERIEMAQ, BDTIPOMAQ) values (7, 1, 1,"
             " 'BE0001', 1)");
  for (int k : {1, 2})
    db.ExecSQL("insert into OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDORDEMMAQ, BDDATAREDZ, BDPOSCRO, BDPOSCRZ, BDNUMCOO,"
               " BDVALGTFINAL, BDVALVENBRU) values (7, " + std::to_string(k) + ", 1, '2024-03-0" + std::to_string(k + 4) +
               "', 1, " + std::to_string(k) + ", " + std::to_string(10 * k) + ", 1000, 300)");
  for (int o : {1, 2})
    db.ExecSQL("insert into OKA_EMP_TREDZVARALIQ (BDCODEMP, BDCHAVE, BDORDEMICMS, BDALIQICMS) values (7, 2, " +
               std::to_string(o) + ", " + (o == 1 ? "18" : "12") + ")");
  for (int o : {1, 2})
    db.ExecSQL("insert into OKA_EMP_TREDZC425ALIQ (BDCODEMP, BDCHAVE, BDORDEMICMS, BDORDEMTOT, BDORDEMC425, BDCODCSTPIS,"
               " BDCODCSTCOF, BDCODPROD, BDVLRACU, BDVL_BC_PIS, BDALIQ_PIS, BDVLRPIS, BDVL_BC_COFINS, BDALIQ_COFINS,"
               " BDVLRCOFINS) values (7, 2, " + std::to_string(o) + ", 1, 1, 1, 1, 20, 100, 100, 1.65, 1.65, 100, 7.6,"
               " 7.6)");
  db.ExecSQL("insert into OKA_EMP_TREDZC425 (BDCODEMP, BDCHAVE, BDORDEMTOT, BDORDEMC425, BDCODCSTPIS, BDCODCSTCOF,"
             " BDCODPROD, BDVLRACU, BDVL_BC_PIS, BDALIQ_PIS, BDVLRPIS, BDVL_BC_COFINS, BDALIQ_COFINS, BDVLRCOFINS) values"
             " (7, 2, 1, 1, 1, 1, 20, 50, 50, 1.65, 0.83, 50, 7.6, 3.8)");
  auto Leituras = [&]() {
    TDaoAgregado& d = Fonte();
    d.SetDAOLancamentoRedZ();
    std::vector<std::string> w;
    TDAOFactory& z = *d.FDaoReducaoZ;
    for (z.First(); !z.Eof(); z.Next())
      w.push_back(z.FN("BDCHAVE").AsString() + "|" + z.FN("BDTIPO").AsString() + "|" + z.FN("BDCODPROD").AsString() +
                  "|" + z.FN("BDVLRACU").AsString() + "|" + z.FN("BDVLRPIS").AsString() + "|" +
                  z.FN("BDVLRCOFINS").AsString() + "|" + Trim(z.FN("BDORIGEM").AsString()));
    return w;
  };
  Parametros(7, 2, 2);
  EXPECT_TRUE(Leituras().empty());
  Parametros(7, 3, 2);
  EXPECT_EQ(Leituras(), (std::vector<std::string>{"1||||||", "2|1|20|50|0,83||C425", "2|1|20|200|3,3||C425 ALIQ",
                                                  "2|2|20|50||3,8|C425", "2|2|20|200||15,2|C425 ALIQ"}));
  const auto o = teste::OrfaosDocumentos(db);
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

// Each goods model takes its own register: an NF-e sold (model 55) a C100 with one C170 per product
// line; an NFC-e (model 65) a C100 without participant, its lines summed into one C175 per CFOP, CST
// and rates and never a C170; electricity bought on an NF-e with PIS and COFINS a C500, no C100.
TEST_F(ContribuicoesDocumentos, EachGoodsModelTakesItsOwnRegister) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto wNFe = TCenarioLivros::SaidaPadrao();
  wNFe.Modelo = 55;
  wNFe.Participante = TCenarioLivros::cParticipante;
  c.Grava(wNFe);
  Produtos(true, wNFe.Chave, {{1, 1, 20, 1, 1, "16.50", "76.00"}, {2, 1, 20, 1, 1, "8.25", "38.00"}});
  auto wNFCe = TCenarioLivros::SaidaPadrao();
  wNFCe.Chave = 30;
  wNFCe.Numero = "30";
  wNFCe.Modelo = 65;
  wNFCe.ChaveNFe = "35240311222333000181650010000000301000000303";
  c.Grava(wNFCe);
  Produtos(true, wNFCe.Chave, {{1, 1, 20, 1, 1, "16.50", "76.00"}, {2, 1, 20, 1, 1, "8.25", "38.00"}});
  auto wLuz = TCenarioLivros::DocumentoPadrao();
  wLuz.Chave = 61;
  wLuz.Numero = "61";
  wLuz.Modelo = 55;
  wLuz.ChaveNFe = "35240311222333000181550010000000611000000613";
  wLuz.Participante = TCenarioLivros::cParticipante;
  wLuz.Itens = {{1, 1252000, "300.00"}};
  c.Grava(wLuz);
  Produtos(false, wLuz.Chave, {{1, 1, 21, 50, 50, "4.95", "22.80"}});
  auto& db = FBanco.Conexao();
  db.ExecSQL("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'UN',"
             " 'Unidade') matching (BDCODUNIMED)");
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '20', 'Caneta', 91)");
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '21', 'Energia', 91)");
  db.ExecSQL("update TEMPRESAS set BDCNPJEMP = '11.222.333/0001-81' where BDCODEMP = 7");
  ConfereLivros();
  Parametros(7, 3, 2);
  std::string wPrimeiro;
  for (int wVez = 0; wVez < 2; ++wVez) {
    teste_contribuicoes::TPasta wPasta;
    teste_contribuicoes::TTela t(wPasta.Texto(), {7}, EncodeDate(2024, 3, 1));
    t.Exp->Execute();
    const std::string wArquivo = wPasta.Le("SPED_CONTRIBUICOES_000007_032024.txt");
    std::vector<std::string> wC100, wRegs;
    for (const std::string& l : BlocoC(wArquivo)) {
      const std::vector<std::string> f = teste::CamposEfd(l);
      if (f[1] == "C100") wC100.push_back(f[2] + "|" + f[4] + "|" + f[5] + "|" + f[8]);
      if (f[1] == "C100" || f[1] == "C170" || f[1] == "C175" || f[1] == "C500") wRegs.push_back(f[1]);
    }
    EXPECT_EQ(wC100, (std::vector<std::string>{"1|45|55|25", "1||65|30"})) << wArquivo;
    EXPECT_EQ(wRegs, (std::vector<std::string>{"C100", "C170", "C170", "C100", "C175", "C500"})) << wArquivo;
    for (const std::string& l : BlocoC(wArquivo)) {
      if (l.rfind("|C175|", 0) == 0) {
        EXPECT_EQ(teste::CamposEfd(l)[10], "24,75") << l;
      }
    }
    if (wVez == 0) {
      wPrimeiro = wArquivo;
    } else {
      EXPECT_EQ(wArquivo, wPrimeiro);
    }
  }
  EXPECT_EQ(db.ConsultaSQL("select count(*) from TEXPORTACAO_SPED")[0][0].AsInteger(), 0);
  ConfereLivros();
}

// CF-e SAT sold: per equipment and day one C860 from the first to the last number (numbers compared
// as numbers, a cancelled coupon left out) and under it one C870 per item, CFOP, situations and
// rates with the sums of the lines; each item in 0200; counted in C990 and block 9; the rows of
// the run removed; the same bytes the second time.
TEST_F(ContribuicoesDocumentos, SatCouponsOfADayGiveOneC860WithTheirItemsSummed) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto& db = FBanco.Conexao();
  db.ExecSQL("insert into OKA_BASE_TEQUIPASAT (BDCODEMP, BDCODEQUIPSAT, BDNRSERIE, BDNRCAIXA) values (7, 1,"
             " '900012345', 1)");
  // (key, number, day, situation, [(product, value)])
  const std::vector<std::tuple<int, int, int, int, std::vector<std::pair<int, const char*>>>> wCupons{
      {40, 15, 5, 0, {{20, "100.00"}, {21, "30.00"}}},
      {41, 12, 5, 0, {{20, "100.00"}}},
      {42, 20, 5, 0, {{20, "100.00"}}},
      {43, 30, 5, 2, {{20, "999.00"}}},  // cancelled
      {44, 21, 6, 0, {{20, "50.00"}}}};
  for (const auto& [wChave, wNumero, wDia, wSit, wLinhas] : wCupons) {
    auto d = TCenarioLivros::SaidaPadrao();
    d.Chave = wChave;
    d.Numero = std::to_string(wNumero);
    d.Data = EncodeDate(2024, 3, wDia);
    d.Modelo = 59;
    d.Situacao = wSit;
    d.Itens.clear();
    for (size_t i = 0; i < wLinhas.size(); ++i)
      d.Itens.push_back({static_cast<int>(i + 1), TCenarioLivros::cNaturezaSaida, wLinhas[i].second});
    c.Grava(d);
    for (size_t i = 0; i < wLinhas.size(); ++i)
      db.ExecSQL("insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, BDVLRITEM,"
                 " BDCODCSTPIS, BDBCPIS, BDALIQPIS, BDVLRPIS, BDCODCSTCOF, BDBCCOFINS, BDALIQCOFINS, BDVLRCOFINS)"
                 " values (7, " + std::to_string(wChave) + ", " + std::to_string(i + 1) + ", 1, " +
                 std::to_string(wLinhas[i].first) + ", " + wLinhas[i].second + ", 1, " + wLinhas[i].second +
                 ", 1.65, " + wLinhas[i].second + " * 0.0165, 1, " + wLinhas[i].second + ", 7.6, " +
                 wLinhas[i].second + " * 0.076)");
    db.ExecSQL("update OKA_EMP_TMOVSAI set BDCODEQUIPSAT = 1 where BDCODEMP = 7 and BDCHAVE = " + std::to_string(wChave));
  }
  db.ExecSQL("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'UN',"
             " 'Unidade') matching (BDCODUNIMED)");
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '20', 'Lanche', 91)");
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '21', 'Suco', 91)");
  ConfereLivros();
  Parametros(7, 3, 2);
  std::string wPrimeiro;
  for (int wVez = 0; wVez < 2; ++wVez) {
    teste_contribuicoes::TPasta wPasta;
    teste_contribuicoes::TTela t(wPasta.Texto(), {7}, EncodeDate(2024, 3, 1));
    t.Exp->Execute();
    const std::string wArquivo = wPasta.Le("SPED_CONTRIBUICOES_000007_032024.txt");
    std::vector<std::string> wSat;
    std::vector<std::string> w0200;
    for (const std::string& l : teste::LinhasEfd(wArquivo)) {
      if (l.rfind("|C86", 0) == 0 || l.rfind("|C87", 0) == 0) wSat.push_back(l);
      if (l.rfind("|0200|", 0) == 0) w0200.push_back(teste::CamposEfd(l)[2]);
    }
    EXPECT_EQ(wSat, (std::vector<std::string>{
                        "|C860|59|900012345|05032024|12|20|",
                        "|C870|20|5102|300,00|0,00|01|300,00|1,6500|4,95|01|300,00|7,6000|22,80||",
                        "|C870|21|5102|30,00|0,00|01|30,00|1,6500|0,50|01|30,00|7,6000|2,28||",
                        "|C860|59|900012345|06032024|21|21|",
                        "|C870|20|5102|50,00|0,00|01|50,00|1,6500|0,83|01|50,00|7,6000|3,80||"}))
        << wArquivo;
    EXPECT_EQ(w0200, (std::vector<std::string>{"20", "21"}));
    EXPECT_NE(wArquivo.find("|9900|C860|2|"), std::string::npos);
    EXPECT_NE(wArquivo.find("|9900|C870|3|"), std::string::npos);
    if (wVez == 0) wPrimeiro = wArquivo;
    else EXPECT_EQ(wArquivo, wPrimeiro);
  }
  // With the revenue composition, the coupons' 380.00 (the cancelled one left out) are block C's
  // gross revenue in 0900.
  teste_contribuicoes::TPasta wPasta;
  teste_contribuicoes::TTela t(wPasta.Texto(), {7}, EncodeDate(2024, 3, 1));
  auto* wReceitas = new TCheckBox_Padrao_KVT(&t.Dono);
  wReceitas->SetChecked(true);
  t.Exp->SetckCompRecPer(wReceitas);
  t.Exp->Execute();
  std::vector<std::string> w0900;
  for (const std::string& l : teste::LinhasEfd(wPasta.Le("SPED_CONTRIBUICOES_000007_032024.txt")))
    if (l.rfind("|0900|", 0) == 0) w0900.push_back(l);
  EXPECT_EQ(w0900, std::vector<std::string>{"|0900|0,00|0,00|380,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|380,00|0,00|"});
  EXPECT_EQ(db.ConsultaSQL("select count(*) from TEXPORTACAO_SPED")[0][0].AsInteger(), 0);
  ConfereLivros();
}

// Block 0 declares every code the procedure's lines name, however the lines name it: the products
// and natures of 205 purchases (a product with an exit code, two without), the product and nature of
// a CF-e SAT item that only its C870 names, and the complementary texts of the purchases' C110, one
// of them on the last purchase only, with codes the database and a locale order apart (lower and
// upper case, an accent, digits), each declared as it is (the file in its character set). Twice, the
// same bytes; no row of the run left.
TEST_F(ContribuicoesDocumentos, Block0DeclaresTheCodesOfEveryLineOfTheProcedure) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto& db = FBanco.Conexao();
  db.ExecSQL("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'UN',"
             " 'Unidade') matching (BDCODUNIMED)");
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED, BDCODSAIDA) values (7, '20',"
             " 'Caneta', 91, 'CAN-20')");
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '21', 'Lapis', 91)");
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '22', 'Borracha', 91)");
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '30', 'Lanche', 91)");
  // (ordinal, code, text)
  const std::vector<std::tuple<int, const char*, const char*>> wTextos{
      {901, "b1", "Texto minusculo"}, {902, "C2", "Texto maiusculo"}, {903, "\xc3\x81" "3", "Texto acentuado"},
      {904, "10", "Texto dez"}, {905, "9", "Texto da ultima"}};
  for (const auto& [wOrdem, wCodigo, wTexto] : wTextos)
    db.ExecSQL("insert into OKA_BASE_TCADINFCOM (BDORDEMINFCOM, BDCODEMP, BDCODINFCOM, BDDESCINFCOM) values (" +
               std::to_string(wOrdem) + ", 7, '" + wCodigo + "', '" + wTexto + "')");
  constexpr int cCompras = 205;
  for (int k = 1; k <= cCompras; ++k) {
    auto d = TCenarioLivros::DocumentoPadrao();
    d.Chave = 1000 + k;
    d.Numero = std::string(k < 10 ? "000" : k < 100 ? "00" : "0") + std::to_string(k);
    d.Modelo = 55;
    d.Participante = TCenarioLivros::cParticipante;
    d.Itens = {{1, TCenarioLivros::cNatureza, "1000.00"}};
    c.Grava(d);
    Produtos(false, d.Chave, {{1, 1, 20 + k % 3, 50, 50, "16.50", "76.00"}});
    // (the last purchase alone cites the last text; the others one of the first four, in turn)
    const int wOrdem = k == cCompras ? 905 : 901 + k % 4;
    db.ExecSQL("insert into OKA_EMP_TMOVENTINFCOM (BDCODEMP, BDCHAVE, BDORDEMIC, BDORDEMINFCOM, BDDESCCOMPIC) values"
               " (7, " + std::to_string(d.Chave) + ", 1, " + std::to_string(wOrdem) + ", 'Complemento')");
  }
  db.ExecSQL("insert into OKA_BASE_TEQUIPASAT (BDCODEMP, BDCODEQUIPSAT, BDNRSERIE, BDNRCAIXA) values (7, 1,"
             " '900012345', 1)");
  auto wCupom = TCenarioLivros::SaidaPadrao();
  wCupom.Chave = 40;
  wCupom.Numero = "15";
  wCupom.Modelo = 59;
  wCupom.Itens = {{1, TCenarioLivros::cNaturezaSaida, "1500.00"}};
  c.Grava(wCupom);
  db.ExecSQL("insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, BDVLRITEM, BDCODCSTPIS,"
             " BDBCPIS, BDALIQPIS, BDVLRPIS, BDCODCSTCOF, BDBCCOFINS, BDALIQCOFINS, BDVLRCOFINS) values (7, 40, 1, 1, 30,"
             " 1500.00, 1, 1500.00, 1.65, 24.75, 1, 1500.00, 7.6, 114.00)");
  db.ExecSQL("update OKA_EMP_TMOVSAI set BDCODEQUIPSAT = 1 where BDCODEMP = 7 and BDCHAVE = 40");
  ConfereLivros();
  Parametros(7, 3, 2);
  ExportaDuasVezes([&](const std::string& wArquivo) {
    std::vector<std::string> w0200, w0400, w0450;
    for (const std::string& l : teste::LinhasEfd(wArquivo)) {
      const std::vector<std::string> f = teste::CamposEfd(l);
      if (f[1] == "0200") w0200.push_back(f[2] + "|" + f[3] + "|" + f[6]);
      if (f[1] == "0400") w0400.push_back(f[2]);
      if (f[1] == "0450") w0450.push_back(l);
    }
    EXPECT_EQ(w0200, (std::vector<std::string>{"21|Lapis|UN", "22|Borracha|UN", "30|Lanche|UN", "CAN-20|Caneta|UN"})) << wArquivo;
    EXPECT_EQ(w0400, (std::vector<std::string>{"1102000", "5102000"})) << wArquivo;
    EXPECT_EQ(w0450, (std::vector<std::string>{"|0450|10|Texto dez|", "|0450|9|Texto da ultima|",
                                               "|0450|b1|Texto minusculo|", "|0450|C2|Texto maiusculo|",
                                               "|0450|\xc1" "3|Texto acentuado|"}))
        << wArquivo;
    EXPECT_NE(wArquivo.find("|9900|C110|205|"), std::string::npos);
    EXPECT_NE(wArquivo.find("|9900|C870|1|"), std::string::npos);
  });
}

// Two companies in one run, each with CF-e SAT coupons of its own products (codes that only the
// procedure's lines name): each file's 0200 declares its own coupons' products and no other; the
// second company's codes are read from its own lines, not taken from the first company's reading.
// Twice, the same bytes.
TEST_F(ContribuicoesDocumentos, EachCompanyOfARunDeclaresTheProductsOfItsOwnCoupons) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  TCenarioLivros::RegistraCadastroFederal(FBanco.Conexao(), TCenarioLivros::cEmpresaDestino);
  auto& db = FBanco.Conexao();
  db.ExecSQL("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'UN',"
             " 'Unidade') matching (BDCODUNIMED)");
  // (company, key, [(product, value)]): the second company's coupon is the first's, transferred.
  const std::vector<std::tuple<int, int, std::vector<std::pair<int, const char*>>>> wCupons{
      {7, 40, {{20, "1500.00"}, {21, "30.00"}}}, {7, 41, {{23, "2000.00"}}}};
  for (const auto& [wEmp, wChave, wLinhas] : wCupons) {
    auto d = TCenarioLivros::SaidaPadrao();
    d.Chave = wChave;
    d.Numero = std::to_string(wChave);
    d.Data = EncodeDate(2024, 3, 5);
    d.Modelo = 59;
    d.Itens.clear();
    for (size_t i = 0; i < wLinhas.size(); ++i)
      d.Itens.push_back({static_cast<int>(i + 1), TCenarioLivros::cNaturezaSaida, wLinhas[i].second});
    c.Grava(d);
    for (size_t i = 0; i < wLinhas.size(); ++i)
      db.ExecSQL("insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, BDVLRITEM,"
                 " BDCODCSTPIS, BDBCPIS, BDALIQPIS, BDVLRPIS, BDCODCSTCOF, BDBCCOFINS, BDALIQCOFINS, BDVLRCOFINS)"
                 " values (" + std::to_string(wEmp) + ", " + std::to_string(wChave) + ", " + std::to_string(i + 1) +
                 ", 1, " + std::to_string(wLinhas[i].first) + ", " + wLinhas[i].second + ", 1, " + wLinhas[i].second +
                 ", 1.65, " + wLinhas[i].second + " * 0.0165, 1, " + wLinhas[i].second + ", 7.6, " +
                 wLinhas[i].second + " * 0.076)");
  }
  for (int wEmp : {7, TCenarioLivros::cEmpresaDestino}) {
    db.ExecSQL("insert into OKA_BASE_TEQUIPASAT (BDCODEMP, BDCODEQUIPSAT, BDNRSERIE, BDNRCAIXA) values (" +
               std::to_string(wEmp) + ", 1, '90001234" + std::to_string(wEmp) + "', 1)");
    for (const char* wProd : {"20", "21", "23"})
      db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (" +
                 std::to_string(wEmp) + ", '" + wProd + "', 'Produto " + wProd + "', 91)");
  }
  db.ExecSQL("update OKA_EMP_TMOVSAI set BDCODEQUIPSAT = 1 where BDCODEMP = 7");
  {
    auto d = TCenarioLivros::SaidaPadrao();
    d.Chave = 41;
    d.Data = EncodeDate(2024, 3, 5);
    c.Transfere(d);
  }
  ASSERT_EQ(db.ConsultaSQL("select count(*) from OKA_EMP_TMOVPROSAI where BDCODEMP = 9 and BDCODPROD = 23")[0][0]
                .AsInteger(), 1);
  db.ExecSQL("update OKA_EMP_TMOVSAI set BDCODEQUIPSAT = 1 where BDCODEMP = 9");
  ConfereLivros();
  Parametros(7, 3, 2);
  Parametros(TCenarioLivros::cEmpresaDestino, 3, 2);
  std::vector<std::vector<std::string>> wPrimeiros;
  for (int wVez = 0; wVez < 2; ++wVez) {
    const auto wArquivos = teste_contribuicoes::Exporta({7, TCenarioLivros::cEmpresaDestino}, EncodeDate(2024, 3, 1));
    ASSERT_EQ(wArquivos.size(), 2u);
    std::vector<std::vector<std::string>> w0200(2), wC870(2);
    for (size_t f = 0; f < 2; ++f)
      for (const std::string& l : wArquivos[f]) {
        if (l.rfind("|0200|", 0) == 0) w0200[f].push_back(teste::CamposEfd(l)[2]);
        if (l.rfind("|C870|", 0) == 0) wC870[f].push_back(teste::CamposEfd(l)[2]);
      }
    EXPECT_EQ(w0200[0], (std::vector<std::string>{"20", "21"}));
    EXPECT_EQ(wC870[0], (std::vector<std::string>{"20", "21"}));
    EXPECT_EQ(w0200[1], (std::vector<std::string>{"23"}));
    EXPECT_EQ(wC870[1], (std::vector<std::string>{"23"}));
    if (wVez == 0) wPrimeiros = wArquivos;
    else EXPECT_EQ(wArquivos, wPrimeiros);
  }
  EXPECT_EQ(db.ConsultaSQL("select count(*) from TEXPORTACAO_SPED")[0][0].AsInteger(), 0);
  ConfereLivros();
}

// The company and its SCP filed apart, exported together: the SCP's file, its lines kept by the
// ostensive company, has C010 under the CNPJ its 0140 declares and each product its C170 names
// declared in 0200 from the ostensive company's registry, with the unit; each file holds only its
// own item. Exported twice, the same bytes.
TEST_F(ContribuicoesDocumentos, AnSCPsFileDeclaresTheProductsOfTheCompanyThatKeepsItsDocuments) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto wEnt = TCenarioLivros::DocumentoPadrao();  // item 1 by the SCP, item 2 the company's
  wEnt.Modelo = 55;
  wEnt.Participante = TCenarioLivros::cParticipante;
  c.Grava(wEnt);
  Produtos(false, wEnt.Chave, {{1, 1, 10, 50, 50, "16.50", "76.00"}, {2, 1, 11, 50, 50, "8.25", "38.00"}});
  // A passenger ticket whose item 1 is the SCP's: its D300 in the SCP's file, item 2's in the company's.
  auto wBilhete = TCenarioLivros::SaidaPadrao();
  wBilhete.Chave = 130;
  wBilhete.Numero = "30";
  wBilhete.Modelo = 13;
  c.Grava(wBilhete);
  Produtos(true, wBilhete.Chave, {{1, 1, 10, 1, 1, "1.65", "7.60"}, {2, 1, 11, 1, 1, "0.83", "3.80"}});
  auto& db = FBanco.Conexao();
  db.ExecSQL("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'KG',"
             " 'Quilograma') matching (BDCODUNIMED)");
  for (const char* p : {"10", "11"})
    db.ExecSQL(std::string("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED, BDCODSAIDA) values"
                           " (7, '") + p + "', 'Produto " + p + "', 91, 'P" + p + "')");
  db.ExecSQL("update TEMPRESAS set BDCNPJEMP = '11.222.333/0001-81' where BDCODEMP = 7");
  db.ExecSQL("update TEMPRESAS set BDCNPJEMP = '44.555.666/0001-99' where BDCODEMP = 8");
  Parametros(7, 3, 2);
  Parametros(8, 3, 2);
  db.ExecSQL("update OKA_INT_TSPED_PIS_COFINS set BDEXPORTAPORSCP = TRUE where BDCODEMP = 7");
  ConfereLivros();
  std::vector<std::string> wPrimeiros;
  for (int wVez = 0; wVez < 2; ++wVez) {
    teste_contribuicoes::TPasta wPasta;
    teste_contribuicoes::TTela t(wPasta.Texto(), {TCenarioLivros::cEmpresa, TCenarioLivros::cEmpresaSCP},
                                 EncodeDate(2024, 3, 1));
    t.Exp->Execute();
    ASSERT_EQ(wPasta.Arquivos(), (std::vector<std::string>{"SPED_CONTRIBUICOES_000007_032024.txt",
                                                           "SPED_CONTRIBUICOES_000008_032024.txt"}));
    std::vector<std::string> wArquivos;
    for (const char* wItem : {"P11", "P10"}) {
      const std::string wNome = std::string("SPED_CONTRIBUICOES_00000") + (wItem[2] == '1' ? "7" : "8") + "_032024.txt";
      const std::string wArquivo = wPasta.Le(wNome);
      wArquivos.push_back(wArquivo);
      std::vector<std::string> w0140, wC010, w0200, wC170, wD010, wD300;
      for (const std::string& l : teste::LinhasEfd(wArquivo)) {
        const std::vector<std::string> f = teste::CamposEfd(l);
        if (f[1] == "D010") wD010.push_back(f[2]);
        if (f[1] == "D300") wD300.push_back(f[14]);
        if (f[1] == "0140") w0140.push_back(f[4]);
        if (f[1] == "C010") wC010.push_back(f[2]);
        if (f[1] == "0200") w0200.push_back(f[2] + "|" + f[3] + "|" + f[6]);
        if (f[1] == "C170") wC170.push_back(f[3]);
      }
      ASSERT_EQ(wC010.size(), 1u) << wNome << "\n" << wArquivo;
      EXPECT_NE(std::find(w0140.begin(), w0140.end(), wC010[0]), w0140.end()) << wNome << "\n" << wArquivo;
      EXPECT_EQ(wC170, std::vector<std::string>{wItem}) << wNome << "\n" << wArquivo;
      EXPECT_EQ(wD010, wC010) << wNome << "\n" << wArquivo;
      EXPECT_EQ(wD300, std::vector<std::string>{wItem[2] == '1' ? "0,83" : "1,65"}) << wNome << "\n" << wArquivo;
      EXPECT_EQ(w0200, std::vector<std::string>{std::string(wItem) + "|Produto " + (wItem + 1) + "|KG"})
          << wNome << "\n" << wArquivo;
    }
    if (wVez == 0) wPrimeiros = wArquivos;
    else EXPECT_EQ(wArquivos, wPrimeiros);
  }
  EXPECT_EQ(db.ConsultaSQL("select count(*) from TEXPORTACAO_SPED")[0][0].AsInteger(), 0);
  ConfereLivros();
}

// Passenger tickets of one day, numbers 15, 12 and 20: one D300 from 12 to 20 with their sums, under
// the D010 of their establishment, counted in block D and block 9.
TEST_F(ContribuicoesDocumentos, TicketsOfADayGiveOneD300UnderTheirEstablishment) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  for (int n : {15, 12, 20}) {
    auto d = TCenarioLivros::SaidaPadrao();
    d.Chave = 100 + n;
    d.Numero = std::to_string(n);
    d.Modelo = 13;
    d.Itens = {{1, TCenarioLivros::cNaturezaSaida, "100.00"}};
    c.Grava(d);
    Produtos(true, d.Chave, {{1, 1, 20, 1, 1, "1.65", "7.60"}});
  }
  FBanco.Conexao().ExecSQL("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, "
                           "'UN', 'Unidade') matching (BDCODUNIMED)");
  FBanco.Conexao().ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '20', "
                           "'Passagem', 91)");
  ConfereLivros();
  Parametros(7, 3, 2);
  teste_contribuicoes::TPasta wPasta;
  teste_contribuicoes::TTela t(wPasta.Texto(), {7}, EncodeDate(2024, 3, 1));
  t.Exp->Execute();
  const std::string wArquivo = wPasta.Le("SPED_CONTRIBUICOES_000007_032024.txt");
  std::vector<std::string> wD;
  for (const std::string& l : teste::LinhasEfd(wArquivo))
    if (l.rfind("|D", 0) == 0) wD.push_back(l);
  ASSERT_EQ(wD.size(), 4u) << wArquivo;
  EXPECT_EQ(wD[0], "|D001|0|");
  EXPECT_EQ(wD[1].rfind("|D010|", 0), 0u);
  EXPECT_EQ(wD[2], "|D300|13|||12|20|5102|05032024|300,00|0,00|01|0,00|0,0000|4,95|01|0,00|0,0000|22,80||");
  EXPECT_EQ(wD[3], "|D990|4|");
  EXPECT_NE(wArquivo.find("|9900|D300|1|"), std::string::npos);
  EXPECT_EQ(FBanco.Conexao().ConsultaSQL("select count(*) from TEXPORTACAO_SPED")[0][0].AsInteger(), 0);
}

// Tickets of the head office and of a branch: two D010, each with its own D300 once, the branch's
// registered in 0140; run twice, the same bytes.
TEST_F(ContribuicoesDocumentos, TicketsOfTwoEstablishmentsGoEachUnderItsOwnD010) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  ASSERT_NO_FATAL_FAILURE(Filial());
  auto& db = FBanco.Conexao();
  auto Bilhete = [](int n) {
    auto d = TCenarioLivros::SaidaPadrao();
    d.Chave = 100 + n;
    d.Numero = std::to_string(n);
    d.Modelo = 13;
    d.Itens = {{1, TCenarioLivros::cNaturezaSaida, "100.00"}};
    return d;
  };
  for (int n : {15, 12}) {
    c.Grava(Bilhete(n));
    Produtos(true, 100 + n, {{1, 1, 20, 1, 1, "1.65", "7.60"}});
  }
  // The branch's ticket 40, typed as the head office's.
  DaFilial(c, Bilhete(12), "40", {{1, 1, 20, 1, 1, "1.65", "7.60"}});
  db.ExecSQL("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'UN',"
             " 'Unidade') matching (BDCODUNIMED)");
  for (int e : {7, 11})
    db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (" + std::to_string(e) +
               ", '20', 'Passagem', 91)");
  ConfereLivros();
  Parametros(7, 3, 2);
  Parametros(11, 3, 2);
  ExportaDuasVezes([&](const std::string& wArquivo) {
    std::vector<std::string> wD, w0140;
    for (const std::string& l : teste::LinhasEfd(wArquivo)) {
      if (l.rfind("|D", 0) == 0) wD.push_back(l);
      if (l.rfind("|0140|", 0) == 0) w0140.push_back(teste::CamposEfd(l)[4]);
    }
    EXPECT_EQ(wD, (std::vector<std::string>{
                      "|D001|0|", "|D010|11222333000181|",
                      "|D300|13|||12|15|5102|05032024|200,00|0,00|01|0,00|0,0000|3,30|01|0,00|0,0000|15,20||",
                      "|D010|11222333000262|",
                      "|D300|13|||40|40|5102|05032024|100,00|0,00|01|0,00|0,0000|1,65|01|0,00|0,0000|7,60||",
                      "|D990|6|"}))
        << wArquivo;
    EXPECT_EQ(w0140, (std::vector<std::string>{"11222333000181", "11222333000262"}));
    EXPECT_NE(wArquivo.find("|9900|D300|2|"), std::string::npos);
  });
}

// Notes of the head office and of its branch selling the same product number, which each company
// registered in its own way (an exit code and a unit kept with blanks around them; a blank exit
// code and another unit), and a second product both registered alike: each C170 names the item
// code and unit of its own company's registration, each product read once per company; 9900
// counts every C100 and C170. Run twice, the same bytes, and no run row left behind.
TEST_F(ContribuicoesDocumentos, EachEstablishmentsC170NamesItsOwnRegistrationOfTheProduct) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  ASSERT_NO_FATAL_FAILURE(Filial());
  auto& db = FBanco.Conexao();
  auto Nota = [](int n) {
    auto d = TCenarioLivros::SaidaPadrao();
    d.Chave = 100 + n;
    d.Numero = std::to_string(n);
    d.Modelo = 55;
    d.Participante = TCenarioLivros::cParticipante;
    d.Itens = {{1, TCenarioLivros::cNaturezaSaida, "1000.00"}};
    return d;
  };
  const std::vector<std::tuple<int, int, int, int, int, const char*, const char*>> wLinhas{
      {1, 1, 20, 1, 1, "1.65", "7.60"}, {1, 2, 31, 1, 1, "1.65", "7.60"}};
  for (int n : {15, 12}) {
    c.Grava(Nota(n));
    Produtos(true, 100 + n, wLinhas);
  }
  // The branch's note 40, typed as the head office's note 12.
  DaFilial(c, Nota(12), "40", wLinhas);
  db.ExecSQL("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, ' UN ',"
             " 'Unidade') matching (BDCODUNIMED)");
  db.ExecSQL("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (92, 'CX',"
             " 'Caixa') matching (BDCODUNIMED)");
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (7, '20',"
             " 'Produto', ' A-20 ', 91)");
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (11, '20',"
             " 'Produto', '  ', 92)");
  for (int e : {7, 11})
    db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (" +
               std::to_string(e) + ", '31', 'Outro', 'B31', 92)");
  ConfereLivros();
  Parametros(7, 3, 2);
  Parametros(11, 3, 2);
  ExportaDuasVezes([&](const std::string& wArquivo) {
    std::vector<std::string> wC;
    for (const std::string& l : teste::LinhasEfd(wArquivo)) {
      const auto f = teste::CamposEfd(l);
      if (l.rfind("|C010|", 0) == 0) wC.push_back("C010 " + f[2]);
      if (l.rfind("|C100|", 0) == 0) wC.push_back("C100 " + f[8]);
      if (l.rfind("|C170|", 0) == 0) wC.push_back("C170 " + f[3] + " [" + f[6] + "]");
    }
    EXPECT_EQ(wC, (std::vector<std::string>{"C010 11222333000181", "C100 12", "C170 A-20 [UN]", "C170 B31 [CX]",
                                            "C100 15", "C170 A-20 [UN]", "C170 B31 [CX]", "C010 11222333000262",
                                            "C100 40", "C170 20 [CX]", "C170 B31 [CX]"}))
        << wArquivo;
    EXPECT_NE(wArquivo.find("|9900|C100|3|"), std::string::npos) << wArquivo;
    EXPECT_NE(wArquivo.find("|9900|C170|6|"), std::string::npos) << wArquivo;
  });
}

// The participants of 0150, per establishment: the head office's notes to 47 and 45, its cancelled
// note to 48 (named by no other document) and its NFC-e to 46; the branch's notes to 47 and 46. Each
// establishment declares exactly the participants its regular notes name, once each, in the order
// of their codes, under its own 0140 (the branch none of the head office's alone; the head office
// neither the cancelled note's nor the NFC-e's, whose C100 name none); C010 one per establishment;
// the same bytes the second time.
TEST_F(ContribuicoesDocumentos, EachEstablishmentDeclaresTheParticipantsOfItsOwnRegularNotes) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto& db = FBanco.Conexao();
  db.ExecSQL("update TEMPRESAS set BDCNPJEMP = '11.222.333/0001-81' where BDCODEMP = 7");
  ASSERT_NO_FATAL_FAILURE(Filial());
  for (const char* wSql : {"insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (46, 'Cliente 46',"
                           " '22.333.444/0001-05')",
                           "insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (47, 'Cliente 47',"
                           " '33.444.555/0001-10')",
                           "insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (48, 'Cliente 48',"
                           " '44.555.666/0001-50')"})
    db.ExecSQL(wSql);
  struct TNota {
    int Numero, Participante, Modelo, Situacao;
  };
  auto Documento = [](const TNota& n) {
    auto d = TCenarioLivros::SaidaPadrao();
    d.Chave = 100 + n.Numero;
    d.Numero = std::to_string(n.Numero);
    d.Modelo = n.Modelo;
    d.Situacao = n.Situacao;
    d.Participante = n.Participante;
    d.Itens = {{1, TCenarioLivros::cNaturezaSaida, "1000.00"}};
    return d;
  };
  for (const TNota& n : {TNota{12, 47, 55, 0}, TNota{15, 45, 55, 0}, TNota{18, 48, 55, 2}, TNota{20, 46, 65, 0}}) {
    c.Grava(Documento(n));
    Produtos(true, 100 + n.Numero, {{1, 1, 20, 1, 1, "16.50", "76.00"}});
  }
  // The branch's notes 40 and 41, typed as the head office's 12 and 15, the second to participant 46.
  DaFilial(c, Documento({12, 47, 55, 0}), "40", {{1, 1, 20, 1, 1, "16.50", "76.00"}});
  DaFilial(c, Documento({15, 46, 55, 0}), "41", {{1, 1, 20, 1, 1, "16.50", "76.00"}});
  db.ExecSQL("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'UN',"
             " 'Unidade') matching (BDCODUNIMED)");
  for (int e : {7, 11})
    db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (" + std::to_string(e) +
               ", '20', 'Produto', 91)");
  ConfereLivros();
  Parametros(7, 3, 2);
  Parametros(11, 3, 2);
  ExportaDuasVezes([&](const std::string& wArquivo) {
    std::map<std::string, std::vector<std::string>> w0150, wC100;
    std::vector<std::string> wC010;
    std::string wEstab;
    for (const std::string& l : teste::LinhasEfd(wArquivo)) {
      const auto f = teste::CamposEfd(l);
      if (f[1] == "0140") wEstab = f[4];
      if (f[1] == "0150") w0150[wEstab].push_back(f[2] + " " + f[3]);
      if (f[1] == "C010") wC010.push_back(wEstab = f[2]);
      if (f[1] == "C100" && !f[4].empty()) wC100[wEstab].push_back(f[4]);
    }
    EXPECT_EQ(wC010, (std::vector<std::string>{"11222333000181", "11222333000262"})) << wArquivo;
    EXPECT_EQ(wC100, (std::map<std::string, std::vector<std::string>>{{"11222333000181", {"47", "45"}},
                                                                      {"11222333000262", {"47", "46"}}}))
        << wArquivo;
    EXPECT_EQ(w0150["11222333000181"], (std::vector<std::string>{"45 Fornecedor", "47 Cliente 47"})) << wArquivo;
    EXPECT_EQ(w0150["11222333000262"], (std::vector<std::string>{"46 Cliente 46", "47 Cliente 47"})) << wArquivo;
    for (const auto& [wCNPJ, e] : teste::ParticipantesEfdContribuicoes(wArquivo))
      EXPECT_EQ(e.Declarados, e.Citados) << wCNPJ << "\n" << wArquivo;
  });
}

// A sold product line of CST 06, nature of revenue 999 and value 100.00 reaches block M once:
// M400/M410 and M800/M810 of 100.00, however many walks read the line.
TEST_F(ContribuicoesDocumentos, AnExitLineWithoutContributionFeedsBlockMOnce) {
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDDESCRICAO) values (41, 999, "
                           "'Outras')");
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto s = TCenarioLivros::SaidaPadrao();
  s.Modelo = 55;
  s.Participante = TCenarioLivros::cParticipante;
  s.Itens = {{1, TCenarioLivros::cNaturezaSaida, "100.00"}};
  c.Grava(s);
  FBanco.Conexao().ExecSQL("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, "
                           "'UN', 'Unidade') matching (BDCODUNIMED)");
  FBanco.Conexao().ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '20', "
                           "'Produto', 91)");
  Produtos(true, s.Chave, {{1, 1, 20, 6, 6, "0", "0"}});
  FBanco.Conexao().ExecSQL("update OKA_EMP_TMOVPROSAI set BDCODNATREC = 41 where BDCODEMP = 7");
  FBanco.Conexao().ExecSQL("update TEMPRESAS set BDCNPJEMP = '11.222.333/0001-81' where BDCODEMP = 7");
  ConfereLivros();
  Parametros(7, 3, 2);
  const auto wArquivos = teste_contribuicoes::Exporta({7}, EncodeDate(2024, 3, 1));
  ASSERT_EQ(wArquivos.size(), 1u);
  std::vector<std::string> wM;
  for (const std::string& l : wArquivos[0])
    for (const char* r : {"|M400|", "|M410|", "|M800|", "|M810|"})
      if (l.rfind(r, 0) == 0) wM.push_back(l);
  EXPECT_EQ(wM, (std::vector<std::string>{"|M400|06|100,00|||", "|M410|999|100,00|||", "|M800|06|100,00|||",
                                          "|M810|999|100,00|||"}))
      << ::testing::PrintToString(wArquivos[0]);
  ConfereLivros();
}

// Eleven product lines of a purchase, each on its own account of the chart, each account with its
// referential account of the year: one 0500 per account, written in the text order of their
// ordinals (the first, the tenth, the eleventh, then the second...), each C170 naming a declared
// account; the same bytes on a second run, and another company's file declares none of them.
TEST_F(ContribuicoesDocumentos, AccountsOf0500ComeOutInTheTextOrderOfTheirOrdinals) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto& db = FBanco.Conexao();
  auto wEnt = TCenarioLivros::DocumentoPadrao();
  wEnt.Modelo = 55;
  wEnt.Participante = TCenarioLivros::cParticipante;
  c.Grava(wEnt);
  ConfereLivros();
  db.ExecSQL("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'UN',"
             " 'Unidade') matching (BDCODUNIMED)");
  db.ExecSQL("update TEMPRESAS_REF set BDCODPLAPADRAOREF = 1 where BDCODEMP = 7");
  for (int k = 1; k <= 11; ++k) {
    const std::string n = std::to_string(k), wConta = std::to_string(5000 + k), wRef = std::to_string(9000 + k);
    db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '" +
               std::to_string(100 + k) + "', 'Produto " + n + "', 91)");
    db.ExecSQL("insert into OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, BDCODCSTPIS,"
               " BDCODCSTCOF, BDVLRITEM, BDVLRPIS, BDVLRCOFINS, BDCODPLAPADRAO, BDCODTPLA) values (7, " +
               std::to_string(wEnt.Chave) + ", 1, " + n + ", " + std::to_string(100 + k) + ", 50, 50, 10, 0.17, 0.76, 3, " +
               wConta + ")");
    db.ExecSQL("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDCTALON) values (3, " + wConta +
               ", 'Estoque " + n + "', " + std::to_string(110 + k) + ")");
    db.ExecSQL("insert into PLANOS_TPLA_ECF (BDANO, BDCODPLAPADRAO, BDCODTPLA, BDCODPLAPADRAOREF, BDCODTPLAREF) values"
               " (2024, 3, " + wConta + ", 1, " + wRef + ")");
    db.ExecSQL("insert into PLANOS_TPLA_ECF_PADRAO (BDCODPLAPADRAOREF, BDCODTPLAREF, BDNOMCTA, BDTIPCTA, BDCTALON) values"
               " (1, " + wRef + ", 'Referencial " + n + "', 1, '1.01.03." + n + "')");
  }
  Parametros(7, 3, 2);
  Parametros(9, 3, 2);
  TCenarioLivros::RegistraCadastroFederal(db, TCenarioLivros::cEmpresaDestino);
  auto Exporta = [&](int prEmpresa) {
    teste_contribuicoes::TPasta wPasta;
    teste_contribuicoes::TTela t(wPasta.Texto(), {prEmpresa}, EncodeDate(2024, 3, 1));
    t.Exp->Execute();
    return wPasta.Le("SPED_CONTRIBUICOES_00000" + std::to_string(prEmpresa) + "_032024.txt");
  };
  const std::string wArquivo = Exporta(7);
  std::vector<std::string> wContas, wReferenciais, wDosItens;
  for (const std::string& l : teste::LinhasEfd(wArquivo)) {
    const std::vector<std::string> f = teste::CamposEfd(l);
    if (f[1] == "0500") {
      wContas.push_back(f[6]);
      wReferenciais.push_back(f[8]);
    }
    if (f[1] == "C170") wDosItens.push_back(f[f.size() - 2]);
  }
  std::vector<std::string> wOrdem, wOrdemRef;
  for (int k : {1, 10, 11, 2, 3, 4, 5, 6, 7, 8, 9}) {
    wOrdem.push_back(std::to_string(110 + k));
    wOrdemRef.push_back("1.01.03." + std::to_string(k));
  }
  EXPECT_EQ(wContas, wOrdem) << wArquivo;
  EXPECT_EQ(wReferenciais, wOrdemRef) << wArquivo;
  ASSERT_EQ(wDosItens.size(), 11u) << wArquivo;
  for (const std::string& a : wDosItens) EXPECT_NE(std::find(wContas.begin(), wContas.end(), a), wContas.end()) << a;
  EXPECT_NE(wArquivo.find("|9900|0500|11|"), std::string::npos);
  EXPECT_EQ(Exporta(7), wArquivo);
  EXPECT_EQ(Exporta(9).find("|0500|"), std::string::npos);
  EXPECT_EQ(db.ConsultaSQL("select count(*) from TEXPORTACAO_SPED")[0][0].AsInteger(), 0);
  ConfereLivros();
}

// The C100 of a purchase sums its product lines' amounts of four places before rounding them to
// two (0.0050 twice is 0.01, not 0.02): the value, discount, ICMS base and value, ST base and value,
// IPI, PIS and COFINS; the note's own discount, when it has one, stands for the lines' discounts.
TEST_F(ContribuicoesDocumentos, TheC100SumsItsLinesAmountsBeforeRoundingThem) {
  auto& db = FBanco.Conexao();
  const auto [wSemDesconto, wComDesconto] = DuasCompras(false);
  db.ExecSQL("update OKA_EMP_TMOVENT set BDDESCONTONOTA = 99.99 where BDCODEMP = 7 and BDCHAVE = " +
             std::to_string(wComDesconto.Chave));
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '301', 'Produto', 91)");
  // value, discount, ICMS base and value, ST base and value, IPI, PIS, COFINS of each line
  const char* const wLinhas[] = {"1000.0050, 10.0025, 1000, 180.0049, 500, 90.0026, 50.0050, 16.5025, 76.0049",
                                 "2500.0050, 5.0025, 2500, 450.0001, 0, 0, 125, 41.2525, 190.0001"};
  for (int wChave : {wSemDesconto.Chave, wComDesconto.Chave})
    for (int k = 0; k < 2; ++k)
      db.ExecSQL("insert into OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, BDCODCSTPIS,"
                 " BDCODCSTCOF, BDVLRITEM, BDVLRDESC, BDBCICMS, BDVLRICMS, BDBCST, BDVLRST, BDVLRIPI, BDVLRPIS,"
                 " BDVLRCOFINS) values (7, " + std::to_string(wChave) + ", 1, " + std::to_string(k + 1) +
                 ", 301, 50, 50, " + wLinhas[k] + ")");
  Parametros(7, 3, 2);
  teste_contribuicoes::TPasta wPasta;
  teste_contribuicoes::TTela t(wPasta.Texto(), {7}, EncodeDate(2024, 3, 1));
  t.Exp->Execute();
  const std::string wArquivo = wPasta.Le("SPED_CONTRIBUICOES_000007_032024.txt");
  // number: discount, value of the goods, ICMS base and value, ST base and value, IPI, PIS, COFINS
  std::map<std::string, std::string> wSomas;
  for (const std::string& l : teste::LinhasEfd(wArquivo)) {
    const std::vector<std::string> f = teste::CamposEfd(l);
    if (f[1] != "C100") continue;
    std::string w = f[14] + " " + f[16];
    for (int k = 21; k <= 27; ++k) w += " " + f[k];
    wSomas[f[8]] = w;
  }
  EXPECT_EQ(wSomas, (std::map<std::string, std::string>{
                        {wSemDesconto.Numero, "15,01 3500,01 3500,00 630,01 500,00 90,00 175,01 57,76 266,01"},
                        {wComDesconto.Numero, "99,99 3500,01 3500,00 630,01 500,00 90,00 175,01 57,76 266,01"}}))
      << wArquivo;
  ConfereLivros();
}

// The last line number of a run, whatever number the last procedure left in the session: the run's
// own last row when it is at or after that number, else the last row of the whole run, and 0 for a
// run without rows (another run's rows apart).
TEST_F(ContribuicoesDocumentos, LastLineNumberOfARunHoldsWhateverTheSessionKept) {
  auto& db = FBanco.Conexao();
  db.ExecSQL("insert into TEXPORTACAO_SPED (BDID, BDSEQ, BDREG) select 'A', r.N, 'C170' from (select 1 N from"
             " RDB$DATABASE union all select 2 from RDB$DATABASE union all select 3 from RDB$DATABASE union all"
             " select 7 from RDB$DATABASE) r");
  db.ExecSQL("insert into TEXPORTACAO_SPED (BDID, BDSEQ, BDREG) values ('B', 40, 'D300')");
  struct TCaso {
    const char* Guardado;  // the number in the session (null: none)
    const char* Execucao;
    int Esperado;
  };
  for (const TCaso& c : {TCaso{nullptr, "A", 7}, TCaso{"7", "A", 7}, TCaso{"2", "A", 7}, TCaso{"8", "A", 7},
                         TCaso{"40", "A", 7}, TCaso{"40", "B", 40}, TCaso{"7", "B", 40}, TCaso{"3", "C", 0},
                         TCaso{nullptr, "C", 0}}) {
    SCOPED_TRACE(std::string(c.Guardado ? c.Guardado : "null") + " " + c.Execucao);
    db.ValorSQL(std::string("select rdb$set_context('USER_SESSION', 'EXP_SPED_ULTIMA_SEQ', ") +
               (c.Guardado ? std::string("'") + c.Guardado + "'" : std::string("null")) + ") from RDB$DATABASE");
    EXPECT_EQ(db.ValorSQL(std::string("select FN_EXPORTACAO_ULTIMA_SEQ('") + c.Execucao + "') from RDB$DATABASE").AsInt64(),
              c.Esperado);
  }
  db.ExecSQL("delete from TEXPORTACAO_SPED");
}

// The accounts of the lines of two purchases on two charts, the same account number on both: one
// 0500 per account and chart, in the order of the account and chart as texts, each C170 naming a
// declared account and each account with its long code; the account without a referential account
// is told with the least key of the documents whose lines name it, whichever document came first.
// Exported again, the same lines and the same warnings.
TEST_F(ContribuicoesDocumentos, AccountsOfTwoChartsAreDeclaredOncePerAccountAndChart) {
  auto& db = FBanco.Conexao();
  // (the second purchase comes first in the file, by its earlier entry date, with the larger key)
  const auto [wPrimeira, wSegunda] = DuasCompras(true);
  db.ExecSQL("update TEMPRESAS_REF set BDCODPLAPADRAOREF = 1 where BDCODEMP = 7");
  struct TConta {
    int Plano, Conta;
    bool Referencial;
  };
  const TConta wContas[] = {{12, 50, true}, {3, 500, true}, {3, 6, true}, {3, 50, false}, {12, 5, true}};
  for (const TConta& k : wContas) {
    const std::string wNome = std::to_string(k.Plano) + "." + std::to_string(k.Conta);
    db.ExecSQL("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDCTALON) values (" +
               std::to_string(k.Plano) + ", " + std::to_string(k.Conta) + ", 'Conta " + wNome + "', 'L" + wNome + "')");
    if (k.Referencial) {
      db.ExecSQL("insert into PLANOS_TPLA_ECF (BDANO, BDCODPLAPADRAO, BDCODTPLA, BDCODPLAPADRAOREF, BDCODTPLAREF) values"
                 " (2024, " + std::to_string(k.Plano) + ", " + std::to_string(k.Conta) + ", 1, " +
                 std::to_string(9000 + k.Plano * 1000 + k.Conta) + ")");
      db.ExecSQL("insert into PLANOS_TPLA_ECF_PADRAO (BDCODPLAPADRAOREF, BDCODTPLAREF, BDNOMCTA, BDTIPCTA, BDCTALON)"
                 " values (1, " + std::to_string(9000 + k.Plano * 1000 + k.Conta) + ", 'Referencial " + wNome +
                 "', 1, 'R" + wNome + "')");
    }
  }
  // (product, key, line, chart, account): each purchase names some of the accounts, 3.50 on both
  struct TLinha {
    int Chave, Ordem, Plano, Conta;
  };
  const TLinha wLinhas[] = {{wPrimeira.Chave, 1, 3, 50},  {wPrimeira.Chave, 2, 12, 50}, {wPrimeira.Chave, 3, 3, 6},
                            {wSegunda.Chave, 1, 3, 500},  {wSegunda.Chave, 2, 3, 50},   {wSegunda.Chave, 3, 12, 5}};
  int wProduto = 200;
  for (const TLinha& l : wLinhas) {
    ++wProduto;
    db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '" +
               std::to_string(wProduto) + "', 'Produto " + std::to_string(wProduto) + "', 91)");
    db.ExecSQL("insert into OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, BDCODCSTPIS,"
               " BDCODCSTCOF, BDVLRITEM, BDVLRPIS, BDVLRCOFINS, BDCODPLAPADRAO, BDCODTPLA) values (7, " +
               std::to_string(l.Chave) + ", 1, " + std::to_string(l.Ordem) + ", " + std::to_string(wProduto) +
               ", 50, 50, 1000, 16.5, 76, " + std::to_string(l.Plano) + ", " + std::to_string(l.Conta) + ")");
  }
  Parametros(7, 3, 2);
  auto Exporta = [&](std::vector<std::string>& prAvisos) {
    teste_contribuicoes::TPasta wPasta;
    teste_contribuicoes::TTela t(wPasta.Texto(), {7}, EncodeDate(2024, 3, 1));
    t.Exp->Execute();
    for (const std::string& m : t.Mensagens())
      if (m.find("Conta referencial") != std::string::npos) prAvisos.push_back(m);
    return wPasta.Le("SPED_CONTRIBUICOES_000007_032024.txt");
  };
  std::vector<std::string> wAvisos;
  const std::string wArquivo = Exporta(wAvisos);
  std::vector<std::string> wDeclaradas, wDosItens;
  for (const std::string& l : teste::LinhasEfd(wArquivo)) {
    const std::vector<std::string> f = teste::CamposEfd(l);
    if (f[1] == "0500") wDeclaradas.push_back(f[6] + "|" + f[8]);
    if (f[1] == "C170") wDosItens.push_back(f[f.size() - 2]);
  }
  EXPECT_EQ(wDeclaradas, (std::vector<std::string>{"L12.5|R12.5", "L12.50|R12.50", "L3.50|", "L3.500|R3.500",
                                                   "L3.6|R3.6"}))
      << wArquivo;
  EXPECT_EQ(wDosItens, (std::vector<std::string>{"L3.500", "L3.50", "L12.5", "L3.50", "L12.50", "L3.6"})) << wArquivo;
  EXPECT_NE(wArquivo.find("|9900|0500|5|"), std::string::npos);
  for (const std::string& a : wAvisos) SCOPED_TRACE(a);
  const std::string wAviso = "código/chave : " + std::to_string(wPrimeira.Chave) + ". Conta 50 - ";
  EXPECT_NE(std::find_if(wAvisos.begin(), wAvisos.end(),
                         [&](const std::string& a) { return a.find(wAviso) != std::string::npos; }),
            wAvisos.end())
      << ::testing::PrintToString(wAvisos);
  // (the lines compared as a sorted list: a second run in the same process may write the 0500 in
  // another order)
  auto Ordenadas = [](const std::string& prArquivo) {
    std::vector<std::string> w = teste::LinhasEfd(prArquivo);
    std::sort(w.begin(), w.end());
    return w;
  };
  std::vector<std::string> wAvisosDeNovo;
  EXPECT_EQ(Ordenadas(Exporta(wAvisosDeNovo)), Ordenadas(wArquivo));
  EXPECT_EQ(wAvisosDeNovo, wAvisos);
  EXPECT_EQ(db.ConsultaSQL("select count(*) from TEXPORTACAO_SPED")[0][0].AsInteger(), 0);
  ConfereLivros();
}

// The lines of a goods document besides its items come out whole, as the layout writes them: an
// entry's complementary text (C110: the text's pipes taken out, its first 255 characters), its import
// operation (C120: the amounts paid to two places, rounded half away from zero) and a cancelled exit,
// which keeps its identification only (a C100 whose fields after the access key are empty, with no
// child); each counted in block 9, and the same file on a second run.
TEST_F(ContribuicoesDocumentos, ComplementaryTextImportOperationAndCancelledNumberKeepTheirLines) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto wEnt = TCenarioLivros::DocumentoPadrao();
  wEnt.Modelo = 55;
  wEnt.Serie = "2";
  wEnt.ChaveNFe = "35240311444777000161550020000047111000047113";
  wEnt.Participante = TCenarioLivros::cParticipante;
  c.Grava(wEnt);
  Produtos(false, wEnt.Chave, {{1, 1, 20, 50, 50, "16.50", "76.00"}});
  auto wCancelada = TCenarioLivros::SaidaPadrao();
  wCancelada.Modelo = 55;
  wCancelada.Serie = "1";
  wCancelada.Situacao = 2;
  wCancelada.ChaveNFe = "35240311222333000181550010000000251000000253";
  c.Grava(wCancelada);
  auto& db = FBanco.Conexao();
  CadastrosDosTextos();
  const std::string wTexto = "Devolucao parcial | ref. NF 123 " + std::string(240, 'x');
  db.ExecSQL("insert into OKA_EMP_TMOVENTINFCOM (BDCODEMP, BDCHAVE, BDORDEMIC, BDORDEMINFCOM, BDDESCCOMPIC) values (7, " +
             std::to_string(wEnt.Chave) + ", 1, 901, '" + wTexto + "')");
  db.ExecSQL("insert into OKA_EMP_TMOVENTOPIMP (BDCODEMP, BDCHAVE, BDORDEMOPIMP, BDCODDOCIMP, BDNUMDOCIMP, BDVLRPAGOPIS,"
             " BDVLRPAGOCOFINS, BDNUMDRAW) values (7, " + std::to_string(wEnt.Chave) +
             ", 1, 0, 'DI-24/0012345-6', 12.3456, 56.7849, '20240001234')");
  ConfereLivros();
  Parametros(7, 3, 2);
  // (the text without its pipe, 31 characters before the x's, cut at 255)
  const std::vector<std::string> cEsperadas{
      "|C110|IC1|Devolucao parcial  ref. NF 123 " + std::string(224, 'x') + "|",
      "|C120|0|DI-24/0012345-6|12,35|56,78|20240001234|",
      "|C100|1|0||55|02|1|25|35240311222333000181550010000000251000000253|||||||||||||||||||||"};
  ExportaDuasVezes([&](const std::string& wArquivo) {
    std::vector<std::string> wLinhas, wRegs;
    for (const std::string& l : BlocoC(wArquivo)) {
      const std::string wReg = teste::CamposEfd(l)[1];
      if (wReg == "C110" || wReg == "C120" || (wReg == "C100" && teste::CamposEfd(l)[6] == "02")) wLinhas.push_back(l);
      if (wReg.rfind("C1", 0) == 0) wRegs.push_back(wReg);
    }
    EXPECT_EQ(wLinhas, cEsperadas) << wArquivo;
    // The entry's C100 first, then its children in the layout's order; the cancelled exit alone.
    EXPECT_EQ(wRegs, (std::vector<std::string>{"C100", "C110", "C120", "C170", "C100"})) << wArquivo;
    for (const char* wContagem : {"|9900|C100|2|", "|9900|C110|1|", "|9900|C120|1|", "|9900|C170|1|"})
      EXPECT_NE(wArquivo.find(wContagem), std::string::npos) << wContagem;
  });
}

// Complementary texts and import operations go only under the documents of the period that have
// them: in March an entry with an import operation, an entry without either, an exit with a text of
// its own (the only text of the period); a February entry with both stays out. Each document's lines
// in the layout's order, the counts of block 9, and the same file on a second run.
TEST_F(ContribuicoesDocumentos, TextsAndImportOperationsGoOnlyUnderTheDocumentsThatHaveThem) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto& db = FBanco.Conexao();
  struct TDoc {
    bool Saida;
    int Chave;
    const char* Numero;
    TDateTime Data;
    bool Texto, Importacao;
  };
  const TDoc cDocs[] = {{false, 15, "4711", EncodeDate(2024, 3, 5), false, true},
                        {false, 16, "4712", EncodeDate(2024, 3, 6), false, false},
                        {true, 25, "25", EncodeDate(2024, 3, 7), true, false},
                        {false, 17, "4713", EncodeDate(2024, 2, 10), true, true}};
  CadastrosDosTextos();
  for (const TDoc& d : cDocs) {
    auto wDoc = d.Saida ? TCenarioLivros::SaidaPadrao() : TCenarioLivros::DocumentoPadrao();
    wDoc.Modelo = 55;
    wDoc.Serie = "1";
    wDoc.Chave = d.Chave;
    wDoc.Numero = d.Numero;
    wDoc.Data = d.Data;
    wDoc.Participante = TCenarioLivros::cParticipante;
    c.Grava(wDoc);
    // (a sale taxed at the basic rate, a purchase with credit)
    const int wCst = d.Saida ? 1 : 50;
    Produtos(d.Saida, d.Chave, {{1, 1, 20, wCst, wCst, "16.50", "76.00"}});
    const std::string k = std::to_string(d.Chave);
    if (d.Texto)
      db.ExecSQL(std::string("insert into ") + (d.Saida ? "OKA_EMP_TMOVSAIINFCOM" : "OKA_EMP_TMOVENTINFCOM") +
                 " (BDCODEMP, BDCHAVE, BDORDEMIC, BDORDEMINFCOM, BDDESCCOMPIC) values (7, " + k +
                 ", 1, 901, 'Texto da nota " + d.Numero + "')");
    if (d.Importacao)
      db.ExecSQL("insert into OKA_EMP_TMOVENTOPIMP (BDCODEMP, BDCHAVE, BDORDEMOPIMP, BDCODDOCIMP, BDNUMDOCIMP,"
                 " BDVLRPAGOPIS, BDVLRPAGOCOFINS, BDNUMDRAW) values (7, " + k + ", 1, 0, 'DI-" + d.Numero +
                 "', 1000.0050, 4606.4049, '')");
  }
  ConfereLivros();
  Parametros(7, 3, 2);
  ExportaDuasVezes([&](const std::string& wArquivo) {
    // (each register of the block, the C100 with its number, the C110 and C120 whole)
    std::vector<std::string> wLinhas;
    for (const std::string& l : BlocoC(wArquivo)) {
      const std::vector<std::string> wCampos = teste::CamposEfd(l);
      if (wCampos[1] == "C100") wLinhas.push_back("C100 " + wCampos[8]);
      else if (wCampos[1] == "C110" || wCampos[1] == "C120") wLinhas.push_back(l);
      else if (wCampos[1].rfind("C1", 0) == 0) wLinhas.push_back(wCampos[1]);
    }
    EXPECT_EQ(wLinhas, (std::vector<std::string>{"C100 4711", "|C120|0|DI-4711|1000,01|4606,40||", "C170",
                                                 "C100 4712", "C170", "C100 25", "|C110|IC1|Texto da nota 25|",
                                                 "C170"}))
        << wArquivo;
    for (const char* wContagem : {"|9900|C100|3|", "|9900|C110|1|", "|9900|C120|1|", "|9900|C170|3|"})
      EXPECT_NE(wArquivo.find(wContagem), std::string::npos) << wContagem;
  });
}

// The calls of the two block procedures, recorded by stand-ins with their signatures put in the
// copy of the database (both are selected, and hand over no line): a company's row calls each once with its own code; an SCP's row calls the
// block C one once with the SCP's code, and the block D one twice, first for the code its documents
// are attributed to without a partner (the SCP's other companies) and then with that code as the
// partner, both under the SCP's code and the run's file; the same calls on a second run.
TEST_F(ContribuicoesDocumentos, AnSCPsRowCallsTheBlockDProcedureTwiceAndTheBlockCOneOnce) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto& db = FBanco.Conexao();
  auto wBilhete = TCenarioLivros::SaidaPadrao();
  wBilhete.Chave = 130;
  wBilhete.Numero = "30";
  wBilhete.Modelo = 13;
  c.Grava(wBilhete);
  Produtos(true, wBilhete.Chave, {{1, 1, 10, 1, 1, "1.65", "7.60"}, {2, 1, 11, 1, 1, "0.83", "3.80"}});
  db.ExecSQL("update TEMPRESAS set BDCNPJEMP = '11.222.333/0001-81' where BDCODEMP = 7");
  db.ExecSQL("update TEMPRESAS set BDCNPJEMP = '44.555.666/0001-99' where BDCODEMP = 8");
  Parametros(7, 3, 2);
  Parametros(8, 3, 2);
  db.ExecSQL("update OKA_INT_TSPED_PIS_COFINS set BDEXPORTAPORSCP = TRUE where BDCODEMP = 7");
  ConfereLivros();
  db.ExecSQL("create sequence SEQ_CHAMADAS_ENSAIO");
  db.ExecSQL("create table CHAMADAS_ENSAIO (BDSEQ integer, BDBLOCO char(1), BDE integer, BDPARC integer, BDSCP integer,"
             " BDS varchar(5), BDA varchar(30))");
  db.ExecSQL("create or alter procedure SP_EXPORTA_BLOCOC_CONTRIBUICOES (E integer, P integer, I date, F date,"
             " A varchar(30), S varchar(5), X varchar(5), SCP integer, B varchar(5))"
             " returns (BDSEQ integer, BDREG varchar(4), BDCODEMP integer, BDFAMILIA varchar(4), N1 bigint, N2 bigint,"
             " N3 bigint, N4 bigint, N5 bigint, N6 bigint, N7 bigint, T1 varchar(255), T2 varchar(60), T3 varchar(60),"
             " T4 varchar(20), D1 date, D2 date, Q1 numeric(18, 5), V1 numeric(18, 4), V2 numeric(18, 4),"
             " V3 numeric(18, 4), V4 numeric(18, 4), V5 numeric(18, 4), V6 numeric(18, 4), V7 numeric(18, 4),"
             " V8 numeric(18, 4), V9 numeric(18, 4), V10 numeric(18, 4), V11 numeric(18, 4), V12 numeric(18, 4),"
             " V13 numeric(18, 4), V14 numeric(18, 4), V15 numeric(18, 4), V16 numeric(18, 4), V17 numeric(18, 4),"
             " N8 bigint, T5 varchar(140)) as begin"
             " insert into CHAMADAS_ENSAIO values (next value for SEQ_CHAMADAS_ENSAIO, 'C', :E, null, :SCP, :S, :A);"
             " if (1 = 0) then suspend; end");
  db.ExecSQL("create or alter procedure SP_EXPORTA_BLOCOD_CONTRIBUICOES (E integer, P integer, I date, F date,"
             " A varchar(30), S varchar(5), PARC integer, X varchar(5), SCP integer)"
             " returns (BDSEQ integer, BDCODEMP integer, N1 integer, N2 integer, B1 bigint, B2 bigint, T1 varchar(5),"
             " T2 varchar(5), T3 varchar(2), T4 varchar(2), D1 date, V1 numeric(18, 4), V2 numeric(18, 4),"
             " V3 numeric(18, 4), V4 numeric(18, 4), V5 numeric(18, 4), V6 numeric(18, 4), V7 numeric(18, 4),"
             " V8 numeric(18, 4)) as begin"
             " insert into CHAMADAS_ENSAIO values (next value for SEQ_CHAMADAS_ENSAIO, 'D', :E, :PARC, :SCP, :S, :A);"
             " if (1 = 0) then suspend; end");
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    db.ExecSQL("delete from CHAMADAS_ENSAIO");
    teste_contribuicoes::TPasta wPasta;
    teste_contribuicoes::TTela t(wPasta.Texto(), {TCenarioLivros::cEmpresa, TCenarioLivros::cEmpresaSCP},
                                 EncodeDate(2024, 3, 1));
    t.Exp->Execute();
    ASSERT_EQ(wPasta.Arquivos(), (std::vector<std::string>{"SPED_CONTRIBUICOES_000007_032024.txt",
                                                           "SPED_CONTRIBUICOES_000008_032024.txt"}));
    std::vector<std::string> wChamadas, wArquivos;
    for (const auto& r : db.ConsultaSQL("select BDBLOCO, BDE, coalesce(BDPARC, -1), BDSCP, BDS, BDA from CHAMADAS_ENSAIO"
                                        " order by BDSEQ")) {
      wChamadas.push_back(r[0].AsString() + " " + r[1].AsString() + " " + r[2].AsString() + " " + r[3].AsString() + " " +
                          r[4].AsString());
      wArquivos.push_back(r[5].AsString());
    }
    EXPECT_EQ(wChamadas, (std::vector<std::string>{"C 7 -1 0 TRUE", "D 7 0 0 TRUE", "C 8 -1 8 TRUE", "D 8 0 8 TRUE",
                                                   "D 8 8 8 TRUE"}));
    // Each company's calls name its own run; the SCP's two block D calls the same one.
    ASSERT_EQ(wArquivos.size(), 5u);
    EXPECT_EQ(wArquivos[0], wArquivos[1]);
    EXPECT_NE(wArquivos[2], wArquivos[0]);
    EXPECT_EQ(wArquivos[3], wArquivos[2]);
    EXPECT_EQ(wArquivos[4], wArquivos[2]);
    // Nothing from the stand-ins: block C and D framed empty.
    for (const char* wNome : {"SPED_CONTRIBUICOES_000007_032024.txt", "SPED_CONTRIBUICOES_000008_032024.txt"}) {
      const std::string wArquivo = wPasta.Le(wNome);
      EXPECT_EQ(wArquivo.find("|D300|"), std::string::npos) << wNome;
      EXPECT_EQ(wArquivo.find("|C100|"), std::string::npos) << wNome;
    }
  }
  EXPECT_EQ(db.ConsultaSQL("select count(*) from TEXPORTACAO_SPED")[0][0].AsInteger(), 0);
  ConfereLivros();
}

// The lines apart carry only the codes of product and account; the walk reads each product's
// registration and each account once and must answer what the one-row-per-line documents carry in
// their own columns for the same lines: two products sharing a unit, one without exit code, one with
// another unit, one without registration; an account with ECF links of two years (the one in force
// at the month stands), one without link (the issue year stands), a line without account. A product whose unit changes between two walks of the
// month shows the new unit in the second; the file's lines carry what the registrations hold.
TEST_F(ContribuicoesDocumentos, TheWalksRegistrationsAnswerWhatTheLinesOwnColumnsHold) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto& db = FBanco.Conexao();
  db.ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT) values (1253000, 'Compra de energia')");
  db.ExecSQL("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, ' UN ',"
             " 'Unidade') matching (BDCODUNIMED)");
  db.ExecSQL("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (92, 'KG',"
             " 'Quilograma') matching (BDCODUNIMED)");
  db.ExecSQL("update TEMPRESAS_REF set BDCODPLAPADRAOREF = 1 where BDCODEMP = 7");
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED, BDCODSAIDA) values"
             " (7, '10', 'Caneta', 91, 'A10')");
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED, BDCODSAIDA) values"
             " (7, '11', 'Lapis', 91, '')");
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '12', 'Arroz', 92)");
  db.ExecSQL("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDCTALON) values (3, 5001, 'Estoque', 1101)");
  db.ExecSQL("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDCTALON) values (3, 5002, 'Consumo', 3101)");
  for (const char* wAnoRef : {"2023, 9001", "2025, 9003"})
    db.ExecSQL(std::string("insert into PLANOS_TPLA_ECF (BDANO, BDCODTPLAREF, BDCODPLAPADRAO, BDCODTPLA,"
                           " BDCODPLAPADRAOREF) values (") + wAnoRef + ", 3, 5001, 1)");
  // Two entries of model 55: one taken whole as a C100 (its lines only apart), one with an item of
  // CFOP 1253 (its lines also as rows of its own).
  auto wInteira = TCenarioLivros::DocumentoPadrao();
  wInteira.Modelo = 55;
  wInteira.Emissao = EncodeDate(2024, 3, 4);
  wInteira.Participante = TCenarioLivros::cParticipante;
  c.Grava(wInteira);
  auto wPorLinha = TCenarioLivros::DocumentoPadrao();
  wPorLinha.Modelo = 55;
  wPorLinha.Chave = 31;
  wPorLinha.Numero = "31";
  wPorLinha.Emissao = EncodeDate(2024, 3, 4);
  wPorLinha.Participante = TCenarioLivros::cParticipante;
  wPorLinha.Itens = {{1, 1253000, "1000.00"}};
  c.Grava(wPorLinha);
  ConfereLivros();
  // (line, product, account or 0)
  const std::vector<std::tuple<int, int, int>> wLinhas{{1, 10, 5001}, {2, 11, 5002}, {3, 12, 0}, {4, 13, 5001},
                                                       {5, 10, 5002}};
  for (const int wChave : {wInteira.Chave, wPorLinha.Chave})
    for (const auto& [wOrdem, wProd, wConta] : wLinhas)
      db.ExecSQL("insert into OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, BDCODCSTPIS,"
                 " BDCODCSTCOF, BDVLRITEM, BDVLRPIS, BDVLRCOFINS, BDCODPLAPADRAO, BDCODTPLA) values (7, " +
                 std::to_string(wChave) + ", 1, " + std::to_string(wOrdem) + ", " + std::to_string(wProd) +
                 ", 50, 50, 1000, 16.5, 76, " + (wConta ? "3, " + std::to_string(wConta) : std::string("null, null")) +
                 ")");
  Parametros(7, 3, 0);

  // (exit code, unit, unit description, long account, year, referential account, its plan)
  using R = std::tuple<std::string, std::string, std::string, std::string, std::string, std::string, std::string>;
  auto Le = [&](std::vector<R>& prApartadas, std::vector<R>& prProprias) {
    TDaoAgregado& d = Fonte();
    d.SetDAOLancamentoEntrada(7);
    auto* wDoc = dynamic_cast<TDaoLanBlocoC*>(d.FDaoLanBlocoCEnt);
    ASSERT_TRUE(wDoc && wDoc->GetDaoLinhas());
    TDAOFactory& l = *wDoc->GetDaoLinhas();
    for (l.First(); !l.Eof(); l.Next()) {
      if (l.FN("BDCHAVE").AsInteger() != wPorLinha.Chave) continue;
      const auto& p = wDoc->ProdutoLinha(l.FN("BDCODEMPDOC").AsInteger(), l.FN("BDCODPROD").AsInteger());
      static const TDaoLanBlocoC::TContaLinha wSemConta;
      const auto& a = l.FN("BDCODTPLA").IsNull()
                          ? wSemConta
                          : wDoc->ContaLinha(l.FN("BDCODPLAPADRAO").AsInteger(), l.FN("BDCODTPLA").AsInteger());
      prApartadas.emplace_back(p.CodSaida, p.Unidade, p.DescUnidade, a.CtaLon,
                               a.Ano.empty() ? l.FN("BDANOEMISSAO").AsString() : a.Ano, a.ContaRef, a.PlaPadraoRef);
    }
    TDAOFactory& w = *d.FDaoLanBlocoCEnt;
    for (w.First(); !w.Eof(); w.Next())
      if (w.FN("BDCHAVE").AsInteger() == wPorLinha.Chave)
        prProprias.emplace_back(w.FN("BDCODSAIDA").AsString(), w.FN("BDAPEUNIMED").AsString(),
                                w.FN("BDDESCUNIMED").AsString(), w.FN("BDCTALON").AsString(),
                                w.FN("BDANODEBITO").AsString(), w.FN("BDDEBITOREF").AsString(),
                                w.FN("BDDEBITOPLAPADRAOREF").AsString());
  };
  std::vector<R> wApartadas, wProprias;
  Le(wApartadas, wProprias);
  const std::vector<R> wEsperadas{{"A10", "UN", "Unidade", "1101", "2023", "9001", "1"},
                                  {"", "UN", "Unidade", "3101", "2024", "", ""},
                                  {"", "KG", "Quilograma", "", "2024", "", ""},
                                  {"", "", "", "1101", "2023", "9001", "1"},
                                  {"A10", "UN", "Unidade", "3101", "2024", "", ""}};
  EXPECT_EQ(wApartadas, wEsperadas);
  EXPECT_EQ(wApartadas, wProprias);

  // The product's unit changes: the next walk reads it again.
  db.ExecSQL("update TCADPRO_VINC set BDCODUNIMED = 92 where BDCODEMP = 7 and BDCODPROD = '10'");
  wApartadas.clear();
  wProprias.clear();
  Le(wApartadas, wProprias);
  ASSERT_EQ(wApartadas.size(), 5u);
  EXPECT_EQ(std::get<1>(wApartadas[0]), "KG");
  EXPECT_EQ(std::get<1>(wApartadas[4]), "KG");
  EXPECT_EQ(wApartadas, wProprias);

  // The file, once the product without registration has one: each C170 of the document taken whole
  // carries its product's code and unit, and 0500 declares both accounts.
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '13', 'Feijao', 91)");
  teste_contribuicoes::TPasta wPasta;
  teste_contribuicoes::TTela t(wPasta.Texto(), {7}, EncodeDate(2024, 3, 1));
  t.Exp->Execute();
  const std::string wArquivo = wPasta.Le("SPED_CONTRIBUICOES_000007_032024.txt");
  std::vector<std::vector<std::string>> wC170;
  std::vector<std::string> w0190, w0500;
  for (const std::string& x : teste::LinhasEfd(wArquivo)) {
    const std::vector<std::string> f = teste::CamposEfd(x);
    if (f[1] == "0190") w0190.push_back(f[2] + "|" + f[3]);
    if (f[1] == "0500") w0500.push_back(f[6]);
    if (f[1] == "C170") wC170.push_back({f[3], f[6]});
  }
  EXPECT_EQ(w0190, (std::vector<std::string>{"KG|QUILOGRAMA", "UN|UNIDADE"})) << wArquivo;
  EXPECT_EQ(w0500, (std::vector<std::string>{"1101", "3101"})) << wArquivo;
  EXPECT_EQ(wC170, (std::vector<std::vector<std::string>>{{"A10", "KG"}, {"11", "UN"}, {"12", "KG"}, {"13", "UN"},
                                                          {"A10", "KG"}}))
      << wArquivo;
  ConfereLivros();
}

}  // namespace DocumentosContribuicoesTest_
}  // namespace escrita::contribuicoes
