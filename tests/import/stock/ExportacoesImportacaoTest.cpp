// Exports (1100, 1105, 1110) staged through their import records as the SPED import fills them, on
// copies of the template database: the values written and left out, the server's links and checks,
// the confirmation through the review run (an export with a finding anywhere stays staged with all
// its documents, the others are written under the server's keys), a second import and another
// company, a failed confirmation that leaves everything as it was, the consultation, and the posting
// of an outgoing entry's product lines as 1105 rows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/uTERCEIROMGR.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/stock/uExportacoesDBMGR.h"
#include "import/stock/uImportacaoExportacoes.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ExportacoesImportacaoTest_ {

struct TDoc1110 {
  int CodTer = 45;
  const char* Data = "07032024";
  const char* Qtd = "2";
  int NumDoc = 900;
};
struct TDoc1105 {
  const char* Item = "P1";
  int NumDoc = 10;
  TDateTime Data = EncodeDate(2024, 3, 5);
  std::vector<TDoc1110> Indiretas{};
};
struct TExportacao {
  int Emp = 1;
  TDateTime Averbacao = EncodeDate(2024, 3, 20);
  std::vector<TDoc1105> Documentos;
  int Pais = 0;
};

std::string Linhas(TConexaoBanco& c, const std::string& s) {
  std::string w;
  for (auto& l : c.ConsultaSQL(s)) {
    if (!w.empty()) w += "; ";
    for (size_t i = 0; i < l.size(); ++i) w += (i ? "|" : "") + (l[i].IsNull() ? std::string("-") : l[i].AsString());
  }
  return w;
}

void ConfereLivros(TConexaoBanco& c) {
  EXPECT_TRUE(teste::LivrosConferem(c));
  EXPECT_TRUE(teste::VinculosTemDono(c));
  const auto o = teste::OrfaosDocumentos(c);
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

class ExportacoesImportacao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  std::string Linhas(const std::string& s) { return ExportacoesImportacaoTest_::Linhas(Con(), s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FRoteiro.SetOkAutomatico(false);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (int e : {1, 2})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (" + std::to_string(e) + ", 'Empresa', 3550308)");
    for (auto [e, p, s] : {std::tuple{1, "701", "P1"}, {1, "702", "P2"}, {2, "801", "P1"}})
      SQL(std::string("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) VALUES (") +
          std::to_string(e) + ", '" + p + "', 'Produto " + p + "', '" + s + "')");
    auto* t = TTERCEIROMGR::CreateMgr(FDono.get(), true);
    t->CommandText("select * from TTERCEIRO where 1 = 0");
    t->Append();
    t->SetCODTER(45);
    t->SetNOMETER("Fornecedor");
    t->SetCGCTER("12.345.678/0001-90");
    t->SetCODCID(3550308);
    t->Post();
  }

  // One import run: the importer numbers each 1100 from 1, each 1105 inside its export and each 1110
  // inside its 1105.
  TImportacaoNFExp1100* Importa(TComponent* prDono, const std::vector<TExportacao>& prExportacoes) {
    auto* r = new TImportacaoNFExp1100(prDono);
    auto* r1105 = r->GetImportacao1105();
    auto* r1110 = r1105->GetImportacao1110();
    int wChave = 0;
    for (const auto& e : prExportacoes) {
      r->InicializaVariaveis();
      r->SetCodEmp(e.Emp);
      r->Setchave(++wChave);
      r->SetNroDE("2024001");
      r->SetDTDE(EncodeDate(2024, 3, 1));
      r->SetNatExp(0);
      r->SetNroRE("RE1");
      r->SetDTRE(EncodeDate(2024, 3, 2));
      r->SetChcEmb("CH1");
      r->SetDTChc(EncodeDate(2024, 3, 3));
      r->SetDTAvb(e.Averbacao);
      r->SetTPChc("01");
      r->SetPais(e.Pais);
      r->FIndDoc = 0;
      r->SetRegistro();
      int wOrdem = 0;
      for (const auto& d : e.Documentos) {
        r1105->InicializaVariaveis();
        r1105->SetCodEmp(e.Emp);
        r1105->Setchave(wChave);
        r1105->SetOrdem(++wOrdem);
        r1105->SetCodMod("55");
        r1105->SetSerie("1");
        r1105->SetNumDoc(d.NumDoc);
        r1105->SetDtDoc(d.Data);
        r1105->SetCodItem(d.Item);
        r1105->SetRegistro();
        int wOrdemED = 0;
        for (const auto& i : d.Indiretas) {
          r1110->InicializaVariaveis();
          r1110->SetCodEmp(e.Emp);
          r1110->SetChave(wChave);
          r1110->SetOrdem(wOrdem);
          r1110->SetOrdemED(++wOrdemED);
          r1110->SetCodTer(i.CodTer);
          r1110->SetCodMod("55");
          r1110->SetSer("2");
          r1110->SetNumDoc(i.NumDoc);
          r1110->SetDtDoc(i.Data);
          r1110->SetQtd(Currency::Parse(i.Qtd));
          r1110->SetUnid(1);
          r1110->SetRegistro();
        }
      }
    }
    return r;
  }

  std::vector<TDAOFactory*> Nodos(TImportacaoNFExp1100* r) {
    return {r->GetOKA_EMP_TMOVEXPMGR(), r->GetImportacao1105()->GetDao1105(),
            r->GetImportacao1105()->GetImportacao1110()->GetDao1110()};
  }
  bool Confirma(TComponent* prSessao, const std::vector<TDAOFactory*>& prNodos) {
    auto* u = new TUtilImportacao_Padrao_YK_Treeview(prSessao);
    u->SetListaDAO(prNodos);
    u->SetSemTela(true);
    return u->ExecutaImportacao();
  }
  std::string Achados(TDAOFactory* d) { return Linhas("SELECT BDDESCRICAO FROM (" + d->GetSQLInconsistencias() + ")"); }
};

TEST_F(ExportacoesImportacao, EachRecordWritesOnlyTheValuesGiven) {
  auto* s = new TComponent(FDono.get());
  auto* r = Importa(s, {{1,
                         EncodeDate(2024, 3, 20),
                         {{"P1", 0, EncodeDate(2024, 3, 5),
                           {{0, "31022024", "0", 0}, {45, "2024-03-07", "-1", 5}, {45, "07032024", "1,5", 6}}}}}});
  for (TDAOFactory* d : Nodos(r)) d->CommitRetanning();
  const std::string wS = std::to_string(r->GetOKA_EMP_TMOVEXPMGR()->GetSessaoImp());
  EXPECT_EQ(Linhas("SELECT BDCODEMP, BDCHAVE, BDCODTIPO, BDRELACIONAMENTO, BDNATEXP, BDORDEMDOCCARGA, BDCODPAIS, "
                   "BDDATAEXP FROM TMP_OKA_EMP_TMOVEXP_TEMP WHERE BDSESSAO = " + wS),
            "1|1|103|0|0|1|-|20/03/2024")
      << "country 0 is not written";
  EXPECT_EQ(Linhas("SELECT BDCHAVE, BDORDEM, BDNUMDOC, BDCODSAIDA, BDCODPROD FROM TMP_OKA_EMP_TMOVEXPNFSAI_TEMP "
                   "WHERE BDSESSAO = " + wS),
            "1|1|0|P1|-")
      << "a 1105 number 0 is written";
  EXPECT_EQ(Linhas("SELECT BDORDEMED, BDCODTER, BDNUMDOC, BDQUANTIDADE, BDDATAENTRADA, BDEDITCHAVE FROM "
                   "TMP_OKA_EMP_TMOVEXPINDIR_TEMP WHERE BDSESSAO = " + wS + " ORDER BY BDORDEMED"),
            "1|0|-|-|-|1; 2|45|5|-|-|1; 3|45|6|1,5|07/03/2024|1")
      << "number and quantity 0 not written, participant 0 is; a date of no real day cleared, one of 10 "
         "characters untouched";
  EXPECT_THROW(
      {
        r->InicializaVariaveis();
        r->SetTPChc("X1");
        r->SetRegistro();
      },
      EConvertError);
}

TEST_F(ExportacoesImportacao, AFindingAnywhereInAnExportHoldsItWholeAndTheOthersAreWritten) {
  auto* s = new TComponent(FDono.get());
  const TDateTime wAntes = EncodeDate(2024, 2, 28);
  auto* r = Importa(s, {
                           {1, EncodeDate(2024, 3, 20), {{"P1", 10, EncodeDate(2024, 3, 5), {{45}, {45}}}, {"P2", 11}}},
                           {1, EncodeDate(2024, 3, 20), {{"P2", 12, EncodeDate(2024, 3, 5), {{0}}}}},  // no participant
                           {1, EncodeDate(2024, 3, 20), {{"PX", 13}}},                                 // unknown item
                           {1, wAntes, {{"P1", 14, EncodeDate(2024, 2, 20)}}},  // endorsed before the declaration
                       });
  auto n = Nodos(r);
  ASSERT_TRUE(Confirma(s, n));
  const std::string wTexto = "produto não vinculado ao cadastro de produtos da empresa!";
  EXPECT_EQ(Achados(n[0]), "Lançamento informações de exportação 1100 - Chave 4: data fora do período do lançamento!");
  EXPECT_EQ(Achados(n[1]), "Lançamento informações de exportação 1105 - Chave: 3 - Ordem1105: 1 - " + wTexto);
  EXPECT_EQ(Achados(n[2]),
            "Lançamento informações de exportação 1110 - Chave: 2 - Ordem1105: 1 - Ordem1110: 1 - participante não "
            "localizado no cadastro de participantes!");

  const std::string c = std::to_string(Valor("SELECT BDCHAVE FROM OKA_EMP_TMOVEXP"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVEXP"), 1);
  EXPECT_EQ(Linhas("SELECT BDCHAVE, BDORDEM, BDCODPROD, BDNUMDOC FROM OKA_EMP_TMOVEXPNFSAI ORDER BY BDORDEM"),
            c + "|1|701|10; " + c + "|2|702|11");
  EXPECT_EQ(Linhas("SELECT BDCHAVE, BDORDEM, BDORDEMED, BDCODTER FROM OKA_EMP_TMOVEXPINDIRETA ORDER BY BDORDEMED"),
            c + "|1|1|45; " + c + "|1|2|45");
  const std::string wS = std::to_string(n[0]->GetSessaoImp());
  EXPECT_EQ(Linhas("SELECT BDCHAVE FROM TMP_OKA_EMP_TMOVEXP_TEMP WHERE BDSESSAO = " + wS + " ORDER BY BDCHAVE"),
            "2; 3; 4");
  EXPECT_EQ(Linhas("SELECT BDCHAVE FROM TMP_OKA_EMP_TMOVEXPNFSAI_TEMP WHERE BDSESSAO = " + wS + " ORDER BY BDCHAVE"),
            "2; 3; 4");
  EXPECT_EQ(Linhas("SELECT BDCHAVE FROM TMP_OKA_EMP_TMOVEXPINDIR_TEMP WHERE BDSESSAO = " + wS), "2")
      << "the documents of held exports stay staged";
  ConfereLivros(Con());

  // Again: nothing more written. A second import and another company take keys of their own.
  ASSERT_TRUE(Confirma(s, n));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVEXP"), 1);
  auto* s2 = new TComponent(FDono.get());
  ASSERT_TRUE(Confirma(s2, Nodos(Importa(s2, {{1, EncodeDate(2024, 3, 20), {{"P1", 20, EncodeDate(2024, 3, 5), {{45}}}}},
                                               {2, EncodeDate(2024, 3, 20), {{"P1", 21}}}}))));
  EXPECT_EQ(Linhas("SELECT BDCODEMP, COUNT(*), COUNT(DISTINCT BDCHAVE) FROM OKA_EMP_TMOVEXP GROUP BY BDCODEMP"),
            "1|2|2; 2|1|1");
  EXPECT_EQ(Linhas("SELECT f.BDCODEMP, f.BDCODPROD FROM OKA_EMP_TMOVEXPNFSAI f WHERE f.BDCODEMP = 2"), "2|801");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVEXPNFSAI f WHERE NOT EXISTS (SELECT 1 FROM OKA_EMP_TMOVEXP p "
                  "WHERE p.BDCODEMP = f.BDCODEMP AND p.BDCHAVE = f.BDCHAVE)"),
            0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVEXPINDIRETA f WHERE NOT EXISTS (SELECT 1 FROM "
                  "OKA_EMP_TMOVEXPNFSAI p WHERE p.BDCODEMP = f.BDCODEMP AND p.BDCHAVE = f.BDCHAVE AND p.BDORDEM = "
                  "f.BDORDEM)"),
            0);
  ConfereLivros(Con());

  // The consultation with a typed filter.
  auto* m = TOKA_EMP_TMOVEXPMGR::CreateMgr(FDono.get(), false);
  m->GetConsulta(TFiltroExportacao{1});
  EXPECT_EQ(m->RecordCount(), 2);
  m->GetConsulta(TFiltroExportacao{2, 0, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31)});
  EXPECT_EQ(m->RecordCount(), 1);
  m->GetConsulta(TFiltroExportacao{2, 0, EncodeDate(2024, 4, 1)});
  EXPECT_EQ(m->RecordCount(), 0);
}

TEST_F(ExportacoesImportacao, AFailedConfirmationAnswersFalseWithTheDatabaseTextAndClearsNothing) {
  auto* s = new TComponent(FDono.get());
  auto* r = Importa(s, {{1, EncodeDate(2024, 3, 20), {{"P1", 10, EncodeDate(2024, 3, 5), {{45}}}}}});
  SQL("CREATE EXCEPTION EX_TESTE_1110 'documento recusado pelo teste'");
  SQL("CREATE TRIGGER TR_TESTE_1110 FOR OKA_EMP_TMOVEXPINDIRETA BEFORE INSERT AS BEGIN EXCEPTION EX_TESTE_1110; END");
  auto* m = r->GetOKA_EMP_TMOVEXPMGR();
  m->GetInconsistenciaHugeFile(nullptr);
  EXPECT_FALSE(m->GravaTemporarioNaBase());
  EXPECT_NE(m->GetErroGravacao().find("documento recusado pelo teste"), std::string::npos) << m->GetErroGravacao();
  const std::string wS = std::to_string(m->GetSessaoImp());
  EXPECT_EQ(Linhas("SELECT BDCHAVE, COALESCE(BDEDITCHAVE, 0) FROM TMP_OKA_EMP_TMOVEXP_TEMP WHERE BDSESSAO = " + wS),
            "1|0")
      << "the keys given by the failed run undone";
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVEXPINDIR_TEMP WHERE BDSESSAO = " + wS), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVEXP"), 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVEXPNFSAI"), 0);
  ConfereLivros(Con());
}

TEST_F(ExportacoesImportacao, The1110ParticipantResolvesInTheRegistryOrAmongTheImports) {
  auto* s = new TComponent(FDono.get());
  auto* r = new TImportacaoNFExp1110(s);
  struct TCaso {
    int Cod, Modo;
    const char* CNPJ;
    int Esperado;
  };
  // The import's participants (in memory), one of them.
  auto* t = CriaMgrTabela<TTERCEIROMGR>(s, LigacaoTabela("TTERCEIRO", false, true));
  t->CommandText("select * from TTERCEIRO where 1 = 0");
  t->Append();
  t->SetCODTER(9001);
  t->SetNOMETER("Encenada");
  t->SetCGCTER("33.333.333/0001-33");
  t->Post();
  r->SetDAOTerceiro(t);
  for (const auto& c : {TCaso{45, 0, "", 45}, TCaso{-1, 0, "12345678000190", 45}, TCaso{-1, 0, "12.345.678/0001-90", 45},
                        TCaso{-1, 0, "99999999000199", -1}, TCaso{-1, 1, "33.333.333/0001-33", 9001},
                        TCaso{9001, 1, "#", 9001}, TCaso{45, 2, "", 45}}) {
    SCOPED_TRACE(std::to_string(c.Cod) + "/" + std::to_string(c.Modo) + "/" + c.CNPJ);
    r->InicializaVariaveis();
    r->SetCodTer(c.Cod);
    r->SetAltCodTer(c.Modo);
    r->SetCNPJTer(c.CNPJ);
    r->SetDadosTerceiros();
    EXPECT_EQ(r->GetCodTer(), c.Esperado);
  }
  r->InicializaVariaveis();
  r->SetCodTer(45);
  r->SetAltCodTer(0);
  r->SetDadosTerceiros();
  EXPECT_EQ(r->GetNomeTer(), "Fornecedor");
  EXPECT_EQ(r->GetCNPJTer(), "12.345.678/0001-90");
}

TEST_F(ExportacoesImportacao, TheReviewsActionOnA1105RowShowsItsOwn1110Rows) {
  std::vector<int> wMostradas;  // 1110 rows the grid screen was opened with
  TPackagesUtil::RegistraTela("TfrImportacaoGrid_OperacaoExpIndiretaReg1110", [&](const TPedidoTela& p) {
    auto* d = dynamic_cast<TDAOFactory*>(p.FObjetos.at(0).FComponente);
    wMostradas.push_back(d ? d->RecordCount() : -1);
  });
  auto* s = new TComponent(FDono.get());
  auto* r = Importa(s, {{1, EncodeDate(2024, 3, 20), {{"P1", 10, EncodeDate(2024, 3, 5), {{45}, {45}}}, {"P2", 11, EncodeDate(2024, 3, 5), {{45}}}}}});
  auto n = Nodos(r);
  for (TDAOFactory* d : n) d->CommitRetanning();
  // The review's nodes: the export loaded from the session, its 1105 node on the second document.
  n[0]->CommandText("SELECT * FROM TMP_OKA_EMP_TMOVEXP_TEMP WHERE BDSESSAO = " + std::to_string(n[0]->GetSessaoImp()));
  n[0]->First();
  n[1]->CommandText("SELECT * FROM TMP_OKA_EMP_TMOVEXPNFSAI_TEMP WHERE BDSESSAO = " + std::to_string(n[1]->GetSessaoImp()) +
                    " ORDER BY BDORDEM");
  ASSERT_EQ(n[1]->RecordCount(), 2);
  n[1]->Last();
  TOKA_EMP_TMOVEXPINDIRETAMGR::Click1110(s, n[1], nullptr);
  n[1]->First();
  TOKA_EMP_TMOVEXPINDIRETAMGR::Click1110(s, n[1], nullptr);
  EXPECT_EQ(wMostradas, (std::vector<int>{1, 2}));
  // A master without rows says so, even with its 1110 manager there.
  auto* wVazio = TOKA_EMP_TMOVEXPNFSAIMGR::CreateMgr(s, false);
  wVazio->CommandText("SELECT * FROM OKA_EMP_TMOVEXPNFSAI WHERE 1 = 0");
  FRoteiro.AddResposta(mrOk);
  TOKA_EMP_TMOVEXPINDIRETAMGR::Click1110(s, wVazio, nullptr);
  ASSERT_EQ(FRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(FRoteiro.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
  EXPECT_EQ(wMostradas.size(), 2u);
  TPackagesUtil::RemoveTela("TfrImportacaoGrid_OperacaoExpIndiretaReg1110");
}

// The posting of an outgoing entry's product lines, on the scenario kit's company and exit.
class ExportacoesProdutosNota : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TConexaoBanco& Con() { return FBanco.Conexao(); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FRoteiro.SetOkAutomatico(false);
  }

  // A product line of item 1 of the exit, as the product screen saves it.
  void Produto(int prEmp, int prChave, int prOrdemPro, int prCodProd) {
    auto* p = TOKA_EMP_TMOVPROSAIMGR::CreateMgr(FDono.get(), true);
    p->Append();
    p->FN("BDCODEMP").SetAsInteger(prEmp);
    p->FN("BDCHAVE").SetAsInteger(prChave);
    p->FN("BDORDEM").SetAsInteger(1);
    p->FN("BDORDEMPRO").SetAsInteger(prOrdemPro);
    p->FN("BDCODPROD").SetAsInteger(prCodProd);
    p->Post();
  }
};

TEST_F(ExportacoesProdutosNota, TheFurtherLinesOfTheExitArePostedAfterTheExportsStoredRows) {
  teste::TCenarioLivros wCenario(Con());
  const int e = teste::TCenarioLivros::cEmpresa;
  auto wSaida = teste::TCenarioLivros::SaidaPadrao();
  wCenario.Grava(wSaida);
  auto wUma = teste::TCenarioLivros::SaidaPadrao();
  wUma.Chave = 26;
  wUma.Numero = "26";
  wCenario.Grava(wUma);
  Produto(e, wSaida.Chave, 1, 501);
  Produto(e, wSaida.Chave, 2, 502);
  Produto(e, wSaida.Chave, 3, 503);
  Produto(e, wUma.Chave, 1, 601);

  auto* m = TOKA_EMP_TMOVEXPNFSAIMGR::CreateMgr(FDono.get(), true);
  TEdit_Codigo_Search_KVT wEmp(nullptr), wChave(nullptr), wSai(nullptr);
  m->SetEdCodEmp(&wEmp);
  m->SetEdChave(&wChave);
  m->SetEdChaveLanSai(&wSai);
  wEmp.SetValor(e);
  wSai.SetValor(wUma.Chave);
  m->LancaProdutosNota(40);
  EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVEXPNFSAI").AsInt64Def(), 0);
  EXPECT_TRUE(FRoteiro.Dialogos().empty()) << "one line: nothing posted, nothing said";
  EXPECT_EQ(m->getFirstProdNota(), 601);

  wSai.SetValor(wSaida.Chave);
  EXPECT_EQ(m->getFirstProdNota(), 501);
  FRoteiro.AddResposta(mrOk);
  m->LancaProdutosNota(40);
  ASSERT_EQ(FRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(FRoteiro.Dialogos()[0].FMensagem, "Produtos lançados com sucesso!");
  EXPECT_EQ(Linhas(Con(), "SELECT BDCHAVE, BDORDEM, BDCODPROD, BDCHAVELANSAI FROM OKA_EMP_TMOVEXPNFSAI ORDER BY BDORDEM"),
            "40|1|502|25; 40|2|503|25");
  // Posted again into the export the key edit names: numbered after its stored rows.
  wChave.SetValor(40);
  FRoteiro.AddResposta(mrOk);
  m->LancaProdutosNota(99);
  EXPECT_EQ(Linhas(Con(), "SELECT BDCHAVE, BDORDEM FROM OKA_EMP_TMOVEXPNFSAI ORDER BY BDORDEM"),
            "40|1; 40|2; 40|3; 40|4");
  ConfereLivros(Con());
}

}  // namespace ExportacoesImportacaoTest_
}  // namespace escrita
