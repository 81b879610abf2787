// The plan manager of a run on copies of the template database: loading the plans of a company
// and month in order, matching document lines against the loaded rows, the records a period run
// takes from a match, product caches private to each connection, and the logs and plan queries.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "entries/headers/NaturezaOperacao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uTNCMDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TiposOnline.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "PlanoTrocaTeste.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace uPlanoTrocaMGRTest {

namespace fs = std::filesystem;
using TAjuste = std::function<void(TOKA_BASE_TPLANOACOESTROCAMGR&)>;

// Stores a plan row as the plan screen does: its filters and actions, then its filter count.
void Linha(TComponent& prDono, int prPlano, int prChave, const TAjuste& prAjuste, bool prConta = true) {
  teste::GravaLinhaPlano(prDono, prPlano, prChave, "", prAjuste, prConta);
}

// The F11 list of a row, saved as the screen saves it (the row's count follows).
void ListaF11(TComponent& prDono, const char* prCampo, int prPlano, int prChave, std::vector<int> prCodigos) {
  auto* l = TOKA_BASE_TPLANOACOESTROCA_F11MGR::CreateMgr(&prDono, prCampo, true, false);
  TEdit_Codigo_Search_KVT wEdit(&prDono);
  wEdit.SetMultiplaSelecao(true);
  wEdit.SetSelecionados(std::move(prCodigos));
  l->save(prPlano, prChave, wEdit);
}

void Natureza(TComponent& prDono, int prCodigo, const std::string& prClassificacao) {
  auto* n = TNaturezaOperacaoMGR::CreateMGR(&prDono, true);
  n->CommandText("select * from OKA_BASE_TNATOP where 1 = 0");
  n->Append();
  n->SetCODNAT(prCodigo);
  n->SetTIPONAT(1);
  n->SetCLASSIFICACAO(prClassificacao);
  n->Post();
}

void NCM(TComponent& prDono, int prCodigo, const std::string& prClassificacao) {
  auto* n = TNCMMGR::CreateMgr(&prDono, true);
  n->CommandText("select * from TNCM where 1 = 0");
  n->Append();
  n->SetNCMPROD(prCodigo);
  n->SetCLASSIFICACAO(prClassificacao);
  n->SetNOMENCM("NCM " + prClassificacao);
  n->Post();
}

// The company's list of plans is kept by the host's company screen.
void Vincula(TConexaoBanco& c, int prEmpresa, int prPlano, int prOrdem) {
  c.ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (" +
            std::to_string(prEmpresa) + ", " + std::to_string(prPlano) + ", 202401, " + std::to_string(prOrdem) + ")");
}

// The row keys in the order they were loaded.
std::vector<int> ChavesCarregadas(TOKA_BASE_TPLANOACOESTROCAMGR& m) {
  std::vector<int> w;
  auto* d = m.GetDAOAcoesExistentes();
  for (d->First(); !d->Eof(); d->Next()) w.push_back(d->GetCHAVE());
  return w;
}

// ---- loading

TEST(PlanoTrocaCarga, OrdemDasLinhasPelaQuantidadeDeFiltrosENatureza) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  Natureza(wDono, 51, "5.101");
  Natureza(wDono, 7, "1.101");
  auto wCST = [](int prQtd) {
    return [prQtd](TOKA_BASE_TPLANOACOESTROCAMGR& m) {
      m.SetModelo(55);
      const std::function<void(int)> cSet[] = {
          [&](int v) { m.SetCODCSTICMSENTFIL(v); }, [&](int v) { m.SetCODCSTIPIENTFIL(v); },
          [&](int v) { m.SetCODCSTPISENTFIL(v); },  [&](int v) { m.SetCODCSTCOFENTFIL(v); },
          [&](int v) { m.SetCODCSTICMSSAIFIL(v); }, [&](int v) { m.SetCODCSTIPISAIFIL(v); },
          [&](int v) { m.SetCODCSTPISSAIFIL(v); },  [&](int v) { m.SetCODCSTCOFSAIFIL(v); }};
      for (int i = 0; i < prQtd; ++i) cSet[i](i + 1);
    };
  };
  Linha(wDono, 1, 1, wCST(0));  // kind and model: 2
  Linha(wDono, 1, 2, wCST(8));  // 10
  Linha(wDono, 1, 3, wCST(7));  // 9
  Linha(wDono, 2, 1, [](auto& m) { m.SetModelo(55); m.SetCODNAT(51); });
  Linha(wDono, 2, 2, [](auto& m) { m.SetModelo(55); m.SetCODNAT(7); });
  Linha(wDono, 2, 3, [](auto& m) { m.SetModelo(55); m.SetESPECIE("NF"); });

  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wDono, false, false);
  m->SetDAOAcoesExistentes(1, 202401, 0, nullptr, tltAmbos, 1);
  EXPECT_EQ(ChavesCarregadas(*m), (std::vector<int>{2, 3, 1}));
  // A one-plan load: every row in one block, no plan list.
  EXPECT_EQ(m->GetDAOAcoesExistentes()->FieldByName("BDORDEM").AsInteger(), 0);
  EXPECT_EQ(m->GetListaPlaTrocas()->Count(), 0);
  // Same count: natures compared as text, descending, the row without nature last.
  m->SetDAOAcoesExistentes(1, 202401, 0, nullptr, tltAmbos, 2);
  EXPECT_EQ(ChavesCarregadas(*m), (std::vector<int>{2, 1, 3}));
  EXPECT_TRUE(m->GetLinhasSemQtdFiltro().empty());
  // Every named value of a loaded row reads a column the loader brings (the second CNPJ is a copy).
  for (const auto& v : NomesValoresAcoes()) {
    if (v.Coluna == "BDCNPJTER2") continue;
    EXPECT_NE(m->GetDAOAcoesExistentes()->FindField(v.Coluna), nullptr) << v.Nome << " " << v.Coluna;
  }
}

TEST(PlanoTrocaCarga, PlanosDaEmpresaNaOrdemETiposRecarregam) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TComponent wDono(nullptr);
  Linha(wDono, 50, 1, [](auto& m) { m.SetTIPOLAN(tltEntradas); });
  Linha(wDono, 50, 2, [](auto& m) { m.SetTIPOLAN(tltSaidas); });
  Linha(wDono, 51, 1, [](auto& m) { m.SetTIPOLAN(tltAmbos); });
  Linha(wDono, 52, 1, [](auto& m) { m.SetTIPOLAN(tltSaidas); });
  Linha(wDono, 53, 1, [](auto& m) { m.SetTIPOLAN(tltSaidas); }, false);  // stored without a count
  Vincula(c, 1, 50, 2);
  Vincula(c, 1, 51, 1);
  // Two plans of the same position: each keeps its rows together.
  Linha(wDono, 54, 1, [](auto& m) { m.SetTIPOLAN(tltSaidas); m.SetESPECIE("NF"); });
  Linha(wDono, 54, 2, [](auto& m) { m.SetTIPOLAN(tltSaidas); m.SetESPECIE("NF"); m.SetSERIE("1"); });
  Linha(wDono, 55, 1, [](auto& m) { m.SetTIPOLAN(tltSaidas); m.SetESPECIE("NF"); m.SetSERIE("2"); });
  Vincula(c, 2, 52, 1);
  Vincula(c, 2, 53, 2);
  Vincula(c, 2, 54, 3);
  Vincula(c, 2, 55, 3);
  TInconsistencias_KVT wInc(&wDono);
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wDono, false, false);
  m->SetInconsistencias(&wInc);

  m->SetDAOAcoesExistentes(1, 202401, 0, nullptr, tltEntradas, 0);
  EXPECT_EQ(m->GetListaPlaTrocas()->CommaText(), "51,50");
  auto* d = m->GetDAOAcoesExistentes();
  ASSERT_EQ(d->RecordCount(), 2);
  d->First();
  EXPECT_EQ(d->GetCODPLATROCA(), 51);
  EXPECT_EQ(d->FieldByName("BDORDEM").AsInteger(), 1);
  // The same question again keeps the rows; another kind reloads them.
  m->SetDAOAcoesExistentes(1, 202401, 0, nullptr, tltEntradas, 0);
  EXPECT_EQ(m->GetQtdCargas(), 1);
  m->SetDAOAcoesExistentes(1, 202401, 0, nullptr, tltSaidas, 0);
  EXPECT_EQ(m->GetQtdCargas(), 2);
  std::vector<std::string> wLinhas;
  for (d->First(); !d->Eof(); d->Next())
    wLinhas.push_back(std::to_string(d->GetCODPLATROCA()) + "." + std::to_string(d->GetCHAVE()));
  EXPECT_EQ(wLinhas, (std::vector<std::string>{"51.1", "50.2"}));

  // Another company: its own plans; a row stored without a filter count is reported.
  m->SetDAOAcoesExistentes(2, 202401, 0, nullptr, tltSaidas, 0);
  EXPECT_EQ(m->GetListaPlaTrocas()->CommaText(), "52,53,54,55");
  TParametroFiltroTroca n;
  n.SetiTIPOLAN(tltSaidas);
  n.SetsESPECIE("NF");
  n.SetsSERIE("2");
  EXPECT_EQ(m->GetChaveAcoes(&n, 52), 1);
  EXPECT_EQ(m->GetChaveAcoes(&n, 53), 0);  // without a count a row never fits its own kind: reported below
  EXPECT_EQ(m->GetChaveAcoes(&n, 54), 1);
  EXPECT_EQ(m->GetChaveAcoes(&n, 55), 1);
  ASSERT_EQ(m->GetLinhasSemQtdFiltro().size(), 1u);
  EXPECT_NE(m->GetLinhasSemQtdFiltro()[0].find("Plano 53, chave 1"), std::string::npos);
  EXPECT_EQ(wInc.CountAtencao(), 1);
  // A company without plans for the month: nothing loaded, no plan list.
  m->SetDAOAcoesExistentes(3, 202401, 0, nullptr, tltSaidas, 0);
  EXPECT_EQ(m->GetDAOAcoesExistentes()->RecordCount(), 0);
  EXPECT_EQ(m->GetListaPlaTrocas()->Count(), 0);
  TParametroFiltroTroca p;
  p.SetiTIPOLAN(tltSaidas);
  EXPECT_EQ(m->GetChaveAcoes(&p, 0), 0);
}

TEST(PlanoTrocaCarga, ChaveDaLinhaComoCondicao) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  for (int k : {1, 2, 3}) Linha(wDono, 5, k, [](auto& m) { m.SetTIPOLAN(tltSaidas); });
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wDono, false, false);
  m->SetDAOAcoesExistentes(1, 202401, 2, nullptr, tltSaidas, 5);
  EXPECT_EQ(ChavesCarregadas(*m), (std::vector<int>{2}));
  m->SetDAOAcoesExistentes(1, 202401, 0, nullptr, tltSaidas, 5);
  EXPECT_EQ(ChavesCarregadas(*m).size(), 3u);
}

// ---- matching

struct TCasoCorrespondencia {
  const char* Nome;
  TAjuste Linha;
  std::function<void(TParametroFiltroTroca&)> Documento;
  bool Aplica;
};

TEST(PlanoTrocaCorrespondencia, TabelaDeFiltros) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  NCM(wDono, 57, "8471");
  auto CSTs = [](auto& m) { m.SetCODCSTICMSENTFIL(5); m.SetCODCSTICMSSAIFIL(7); };
  auto Entrada = [](TParametroFiltroTroca& p) { p.SetiTIPOLAN(tltEntradas); p.SetiCODCSTICMSENTFIL(5); };
  const TCasoCorrespondencia cCasos[] = {
      {"CST dos dois lados, quantidade 3", CSTs, Entrada, true},
      {"CST dos dois lados e condição de pagamento, 4",
       [&](auto& m) { CSTs(m); m.SetCONDPGTOFIL(1); },
       [&](auto& p) { Entrada(p); p.SetiCONDPGTOFIL(1); }, false},
      {"CST dos dois lados e espécie, 4",
       [&](auto& m) { CSTs(m); m.SetESPECIE("NF"); },
       [&](auto& p) { Entrada(p); p.SetsESPECIE("NF"); }, true},
      {"menor que 100 com 100", [](auto& m) { m.SetVLRMENORQUE(Currency(100)); },
       [](auto& p) { p.SetiTIPOLAN(tltSaidas); p.SetcVlrMenorQue(Currency(100)); }, false},
      {"menor que 100 com 99,99", [](auto& m) { m.SetVLRMENORQUE(Currency(100)); },
       [](auto& p) { p.SetiTIPOLAN(tltSaidas); p.SetcVlrMenorQue(Currency(99.99)); }, true},
      {"menor que 100 sem valor", [](auto& m) { m.SetVLRMENORQUE(Currency(100)); },
       [](auto& p) { p.SetiTIPOLAN(tltSaidas); p.SetcVlrMenorQue(Currency(-1)); }, true},
      {"pessoa jurídica, CNPJ sem máscara", [](auto& m) { m.FieldByName("BDTERPJPF").SetAsInteger(1); },
       [](auto& p) { p.SetiTIPOLAN(tltSaidas); p.SetsCNPJTER("12345678000195"); }, true},
      {"pessoa jurídica, CNPJ com máscara", [](auto& m) { m.FieldByName("BDTERPJPF").SetAsInteger(1); },
       [](auto& p) { p.SetiTIPOLAN(tltSaidas); p.SetsCNPJTER("12.345.678/0001-95"); }, true},
      {"pessoa jurídica, CPF", [](auto& m) { m.FieldByName("BDTERPJPF").SetAsInteger(1); },
       [](auto& p) { p.SetiTIPOLAN(tltSaidas); p.SetsCNPJTER("123.456.789-09"); }, false},
      {"pessoa física, CPF sem máscara", [](auto& m) { m.FieldByName("BDTERPJPF").SetAsInteger(2); },
       [](auto& p) { p.SetiTIPOLAN(tltSaidas); p.SetsCNPJTER("12345678909"); }, true},
      {"lista de NCM pelo começo da classificação", nullptr,
       [](auto& p) { p.SetiTIPOLAN(tltSaidas); p.SetiNCMPROD(99); p.SetsCLASSNCM("84713012"); }, true},
      {"lista de NCM, outra classificação", nullptr,
       [](auto& p) { p.SetiTIPOLAN(tltSaidas); p.SetiNCMPROD(99); p.SetsCLASSNCM("85171231"); }, false},
      {"tipo de entrada contra saída", [](auto& m) { m.SetTIPOLAN(tltEntradas); },
       [](auto& p) { p.SetiTIPOLAN(tltSaidas); }, false},
      {"redução Z contra linha de tipo 0", nullptr, [](auto& p) { p.SetiTIPOLAN(tltRedZ); }, false},
      {"só com PIS e COFINS, sem COFINS", [](auto& m) { m.SetAPLICAACOES("TRUE"); },
       [](auto& p) { p.SetiTIPOLAN(tltSaidas); p.SetdVlrPIS(1.65); }, false},
  };
  int wPlano = 100;
  for (const auto& c : cCasos) {
    ++wPlano;
    Linha(wDono, wPlano, 1, c.Linha);
    if (std::string(c.Nome).find("NCM") != std::string::npos) ListaF11(wDono, "NCM", wPlano, 1, {57});
  }
  wPlano = 100;
  for (const auto& c : cCasos) {
    ++wPlano;
    TComponent wRun(nullptr);
    auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wRun, false, false);
    m->SetDAOAcoesExistentes(1, 202401, 0, nullptr, tltAmbos, wPlano);
    TParametroFiltroTroca p;
    c.Documento(p);
    EXPECT_EQ(m->GetChaveAcoes(&p, wPlano), c.Aplica ? 1 : 0) << c.Nome;
  }
}

TEST(PlanoTrocaCorrespondencia, MemoEPlanosDeUmaLinha) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TComponent wDono(nullptr);
  Linha(wDono, 41, 1, [](auto& m) { m.SetESPECIE("A"); m.SetAGRUPC197(2); });
  Linha(wDono, 41, 2, [](auto& m) { m.SetZERARVLR("TRUE"); });
  Linha(wDono, 42, 1, [](auto& m) { m.SetESPECIE("Z"); });
  Linha(wDono, 43, 1, [](auto& m) { m.SetESPECIE("Q"); });
  Vincula(c, 1, 41, 1);
  Vincula(c, 1, 42, 2);
  Vincula(c, 1, 43, 3);
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wDono, false, false);
  m->SetDAOAcoesExistentes(1, 202401, 0, nullptr, tltSaidas, 0);
  ASSERT_EQ(m->GetListaPlaTrocas()->CommaText(), "41,42,43");

  TParametroFiltroTroca p;
  p.SetiTIPOLAN(tltSaidas);
  p.SetsESPECIE("Z");
  // Plan A: its second row (index 1); plan B resumes there and takes its row at index 2.
  EXPECT_EQ(m->GetChaveAcoes(&p, 41), 2);
  EXPECT_EQ(m->GetIndiceProximoPlano(), 1);
  EXPECT_TRUE(m->GetZerarVlr());
  EXPECT_EQ(m->GetChaveAcoes(&p, 42), 1);
  EXPECT_EQ(m->GetIndiceProximoPlano(), 2);
  EXPECT_EQ(m->GetPlanoAtual()->BDCODPLATROCA, 42);
  // A plan whose rows all fail: 0, the current row stays, so do the accumulators of the line.
  EXPECT_EQ(m->GetChaveAcoes(&p, 43), 0);
  EXPECT_EQ(m->GetPlanoAtual()->BDCODPLATROCA, 42);
  EXPECT_TRUE(m->GetZerarVlr());
  EXPECT_EQ(m->GetIndiceProximoPlano(), 4);

  // The same line again: the memo answers, even after the in-memory row changed.
  const int wMemo = m->GetListParametro()->Count();
  m->GetPlanoAtual()->BDQTDFILTRO = 99;
  EXPECT_EQ(m->GetChaveAcoes(&p, 42), 1);
  EXPECT_EQ(m->GetListParametro()->Count(), wMemo);
  // The next line starts from plan A again: accumulators reset, then set by what matches.
  TParametroFiltroTroca q;
  q.SetiTIPOLAN(tltSaidas);
  q.SetsESPECIE("A");
  EXPECT_EQ(m->GetChaveAcoes(&q, 41), 1);
  EXPECT_FALSE(m->GetZerarVlr());
  EXPECT_EQ(m->GetAgrupProdC197(), 2);
  // A new load empties the in-memory rows and the memo.
  m->SetDAOAcoesExistentes(1, 202401, 0, nullptr, tltEntradas, 0);
  EXPECT_EQ(m->GetPlanoAtual(), nullptr);
  EXPECT_EQ(m->GetListParametro()->Count(), 0);
}

TEST(PlanoTrocaCorrespondencia, RegistrosDaAplicacaoPorPeriodo) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TComponent wDono(nullptr);
  Natureza(wDono, 5102000, "5.102");
  Linha(wDono, 9, 1, [](auto& m) {
    m.SetTIPOLAN(tltSaidas);
    m.SetCODNAT(5102000);
    m.SetCONDPGTOACAO(1);
    m.SetMANTERPARCELASACAO(false);
    m.SetCODIGOPLAACAO(3);
    m.SetVALORPISACAO(1);
  });
  for (int wVez = 0; wVez < 2; ++wVez) {  // a second run over the same entry writes the same
    TComponent wRun(nullptr);
    TStringList wCondPgto(true), wContabilizar(true);
    TTipoIntImp wTipos;
    auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wRun, false, false);
    m->SetPlanoTrocaNaConsulta(true);
    m->SetTipoIntImp(&wTipos);
    m->FListaChavesCondPgto = &wCondPgto;
    m->FListaChavesContabilizar = &wContabilizar;
    m->SetDAOAcoesExistentes(15, 202401, 0, nullptr, tltSaidas, 9);
    TParametroFiltroTroca p;
    p.SetiCODEMP(15);
    p.SetiCHAVE(30417);
    p.SetiTIPOLAN(tltSaidas);
    p.SetiCODNAT(5102000);
    p.SetsCLASSNAT("5.102");
    p.SetiCONDPGTOFIL(0);
    ASSERT_EQ(m->GetChaveAcoes(&p, 9), 1);
    EXPECT_EQ(m->GetChaveAcoes(&p, 9), 1);  // from the memo: nothing recorded twice
    ASSERT_EQ(wCondPgto.Count(), 1);
    EXPECT_EQ(wCondPgto[0], "2.15.30417");
    EXPECT_EQ(static_cast<TAcoesObj*>(wCondPgto.Objects(0))->InsertTMP,
              "insert into TMP_OKA_EMP_TMOVTROCA_CONDPGTO (BDCODEMP,BDCHAVE,BDCONDPGTODE,BDCONDPGTOPARA,"
              "BDMANTERPARCELAS,BDCODIGOPLA) values (15,30417, 0, 1, 'FALSE', 3);");
    ASSERT_EQ(wContabilizar.Count(), 1);
    EXPECT_EQ(wContabilizar[0], "2.15.30417.5102000");
    auto* o = static_cast<TAcoesObj*>(wContabilizar.Objects(0));
    EXPECT_EQ(o->VlrPIS, taZerar);
    EXPECT_EQ(o->VlrCofins, taManter);
    // The statements are what the run executes on its work tables.
    c.ExecSQL(static_cast<TAcoesObj*>(wCondPgto.Objects(0))->InsertTMP);
    c.ExecSQL(o->InsertTMP);
    c.ExecSQL(o->InsertTMPCFOP);
  }
  auto wPgto = c.ConsultaSQL(
      "select BDCODEMP, BDCHAVE, BDCONDPGTODE, BDCONDPGTOPARA, BDMANTERPARCELAS, BDCODIGOPLA "
      "from TMP_OKA_EMP_TMOVTROCA_CONDPGTO");
  ASSERT_EQ(wPgto.size(), 2u);
  EXPECT_EQ(wPgto[0][3].AsInteger(), 1);
  EXPECT_EQ(wPgto[0][4].AsString(), "FALSE");
  EXPECT_EQ(Trim(wPgto[0][5].AsString()), "3");
  auto wCFOP = c.ConsultaSQL("select BDCODNATDE, BDCODNATPARA, BDVLRPIS from TMP_OKA_EMP_TMOVTROCA_CFOP");
  ASSERT_EQ(wCFOP.size(), 2u);
  EXPECT_EQ(wCFOP[0][0].AsInteger(), 5102000);
  EXPECT_EQ(wCFOP[0][2].AsInteger(), 1);
}

TEST(PlanoTrocaCorrespondencia, ReducaoZMarcadaNaImportacao) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  Linha(wDono, 12, 4, [](auto& m) { m.SetTIPOLAN(tltRedZ); });
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wDono, false, false);
  m->SetDAOAcoesExistentes(3, 202401, 0, nullptr, tltRedZ, 12);
  TParametroFiltroTroca p;
  p.SetiCODEMP(3);
  p.SetiCHAVE(77);
  p.SetiTIPOLAN(tltRedZ);
  EXPECT_EQ(m->GetChaveAcoes(&p, 12), 4);
  EXPECT_EQ(m->GetChaveAcoes(&p, 12), 4);  // the memo's answer marks again, once
  auto* l = m->GetListaChavesReducaoZImportacao();
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->Count(), 1);
  EXPECT_EQ((*l)[0],
            "INSERT INTO TMP_OKA_EMP_TREDZ_TROCA_IMP (BDCODEMP, BDCHAVE, BDCODPLATROCA,BDCHAVEPLANO) VALUES (3, 77,12,4);");
  // Another reading with the same values: answered by the memo, marked for its own key.
  p.SetiCHAVE(78);
  const int wMemo = m->GetListParametro()->Count();
  EXPECT_EQ(m->GetChaveAcoes(&p, 12), 4);
  EXPECT_EQ(m->GetListParametro()->Count(), wMemo);
  ASSERT_EQ(l->Count(), 2);
  for (int i = 0; i < l->Count(); ++i) wBanco.Conexao().ExecSQL((*l)[i]);
  EXPECT_EQ(wBanco.Conexao().ValorSQL("select count(*) from TMP_OKA_EMP_TREDZ_TROCA_IMP where BDCODPLATROCA = 12")
                .AsInteger(),
            2);
}

TEST(PlanoTrocaCorrespondencia, CacheDeProdutosPorConexao) {
  teste::TBancoTeste wBanco;
  auto& c1 = wBanco.Conexao();
  TComponent wDono(nullptr);
  c1.ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (7, 'FORNECEDOR', '11.222.333/0001-81')");
  c1.ExecSQL("insert into TCADPRO (BDCODPROD, BDDESCRICAOUNICA, BDCODIGOEAN) values (501, 'PARAFUSO', '789001')");
  c1.ExecSQL("insert into TCADPRO (BDCODPROD, BDDESCRICAOUNICA, BDCODIGOEAN) values (502, 'PORCA', '789002')");
  c1.ExecSQL("insert into TCADPRO_PART (BDCODPROD, BDCODTER, BDCODENTRADA, BDDESCPRODBUSCA) values (501, 7, 'X1', 'Parafuso')");
  c1.ExecSQL("insert into TCADPRO_PART (BDCODPROD, BDCODTER, BDCODENTRADA, BDDESCPRODBUSCA) values (502, 7, 'X2', 'Porca')");
  Linha(wDono, 70, 1, [](auto& m) { m.SetTIPOLAN(tltEntradas); m.SetCODPROD(501); });
  Linha(wDono, 71, 1, [](auto& m) { m.SetTIPOLAN(tltEntradas); m.SetCODPROD(502); });
  auto Documento = [](const char* prCodigo, const char* prDesc) {
    TParametroFiltroTroca p;
    p.SetiTIPOLAN(tltEntradas);
    p.SetiOrigemProd(1);
    p.SetsCNPJTER("11.222.333/0001-81");
    p.SetsCodEntrada(prCodigo);
    p.SetsDescProd(prDesc);
    return p;
  };
  auto Produtos = [](TConexaoBanco& c) {
    std::vector<int> w;
    for (const auto& r : c.ConsultaSQL("select BDCODPROD from TMP_PRODUTO_TROCA order by 1")) w.push_back(r[0].AsInteger());
    return w;
  };

  auto* a = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wDono, false, false);
  a->SetDAOAcoesExistentes(1, 202401, 0, nullptr, tltEntradas, 70);
  auto p = Documento("X1", "parafuso");
  EXPECT_EQ(a->GetChaveAcoes(&p, 70), 1);
  auto q = Documento("X2", "porca");
  EXPECT_EQ(a->GetChaveAcoes(&q, 70), 0);  // another product of the participant

  auto c2 = wBanco.NovaConexao();
  TConexaoBanco::DefineAtual(c2.get());
  {
    TComponent wOutro(nullptr);
    auto* b = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wOutro, false, false);
    b->SetDAOAcoesExistentes(1, 202401, 0, nullptr, tltEntradas, 71);
    auto r = Documento("X2", "Porca");
    EXPECT_EQ(b->GetChaveAcoes(&r, 71), 1);
    EXPECT_EQ(Produtos(*c2), (std::vector<int>{502}));
  }
  TConexaoBanco::DefineAtual(&c1);
  // The first connection's caches were not touched by the second one's.
  EXPECT_EQ(Produtos(c1), (std::vector<int>{501}));
  auto s = Documento("X1", "PARAFUSO");
  s.SetsCodEan("x");  // another line text: a new search over the caches
  EXPECT_EQ(a->GetChaveAcoes(&s, 70), 1);
  // Cleared caches are built again by the next product test.
  a->clearCacheAcoes();
  c1.ExecSQL("delete from TMP_PRODUTO_TROCA");
  auto t = Documento("X1", "Parafuso ");
  t.SetiORDEM(2);
  EXPECT_EQ(a->GetChaveAcoes(&t, 70), 1);
  EXPECT_EQ(Produtos(c1), (std::vector<int>{501}));
}

// ---- positioning and wrong keys

TEST(PlanoTrocaPosicao, ChaveIndevidaRegistradaUmaVezEGravadaAoFinalizar) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  Linha(wDono, 60, 1, [](auto& m) { m.SetTIPOLAN(tltSaidas); m.SetESPECIE("NF"); });
  Linha(wDono, 60, 2, [](auto& m) { m.SetTIPOLAN(tltSaidas); });
  const fs::path wDados = escrita::teste::PastaDoProcesso() / "plano_troca_dados";
  const fs::path wPrograma = escrita::teste::PastaDoProcesso() / "plano_troca_prog";
  fs::remove_all(wDados);
  fs::create_directories(wPrograma);
  TAmbiente::SetPastaDados(wDados.string());
  TAmbiente::SetPastaPrograma(wPrograma.string());  // no marker file there
  TRespondedorRoteiro wRespostas;
  TInstalaRespondedor wInstala(wRespostas);
  TOKA_BASE_TPLANOACOESTROCAMGR::SetAvisaChaveIndevida(true);

  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wDono, false, false);
  m->SetDAOAcoesExistentes(1, 202401, 0, nullptr, tltSaidas, 60);
  TParametroFiltroTroca p;
  p.SetiTIPOLAN(tltSaidas);
  p.SetsESPECIE("NF");
  ASSERT_EQ(m->GetChaveAcoes(&p, 60), 1);
  auto* wLinhas = m->GetDAOAcoesExistentes();
  // The right key: positioned, nothing logged.
  const int wRecno = m->GetRecnoListaChavesExistentes(1, wLinhas, nullptr);
  EXPECT_EQ(wLinhas->GetRecNo(), wRecno);
  EXPECT_EQ(m->GetListaChavesErradas()->Count(), 0);
  // The caller expected key 2: the matched row is still used; one line, one dialog.
  std::unique_ptr<TSQLMGR> wItem(TSQLMGR::CreateMgr(nullptr));
  wItem->CommandText("select 1 as BDCODEMP, 10 as BDCHAVE, 3 as BDORDEM from rdb$database");
  wItem->SetDescricaoTreeViewImportacao("Lançamento de saída");
  for (int i = 0; i < 2; ++i) {
    m->GetRecnoListaChavesExistentes(2, wLinhas, wItem.get());
    EXPECT_EQ(wLinhas->GetCHAVE(), 1);
  }
  TOKA_BASE_TPLANOACOESTROCAMGR::SetAvisaChaveIndevida(false);
  ASSERT_EQ(m->GetListaChavesErradas()->Count(), 1);
  EXPECT_EQ((*m->GetListaChavesErradas())[0],
            "Plano: 60 - Chave de troca aplicada: 1, Chave de troca esperada 2 | Lançamento de saída - Empresa: 1 "
            "- Chave: 10 - Ordem: 3");
  ASSERT_EQ(wRespostas.Dialogos().size(), 1u);
  EXPECT_EQ(wRespostas.Dialogos()[0].FMensagem,
            "Está sendo aplicado uma chave indevida do plano de trocas no lançamento: Chave aplicada 1, plano de "
            "trocas aplicado 60, chave do plano esperada 2.");
  // A key that is not loaded.
  EXPECT_THROW(m->GetRecnoListaChavesExistentes(9, wLinhas, nullptr, 61), Exception);

  // Finishing writes the lines under the data folder, in Windows-1252, without the marker file.
  m->Finaliza();
  const fs::path wPasta = wDados / "Integracao" / "Importacao" / "Plano de troca";
  std::vector<fs::path> wArquivos;
  for (const auto& e : fs::directory_iterator(wPasta)) wArquivos.push_back(e.path());
  ASSERT_EQ(wArquivos.size(), 1u);
  const std::string wNome = wArquivos[0].filename().string();
  EXPECT_EQ(wNome.substr(0, 7), "000001_");
  EXPECT_EQ(wNome.substr(wNome.size() - 14), "_ERROCHAVE.txt");
  std::ifstream f(wArquivos[0], std::ios::binary);
  const std::string wConteudo((std::istreambuf_iterator<char>(f)), {});
  EXPECT_NE(wConteudo.find("Lan\xE7" "amento de sa\xED" "da"), std::string::npos);
  EXPECT_EQ(m->GetListaChavesErradas()->Count(), 0);
  EXPECT_TRUE(fs::is_empty(wPrograma));

  // A data folder that cannot be written: the failure reaches the caller and the lines stay.
  m->GetRecnoListaChavesExistentes(2, wLinhas, nullptr);
  const fs::path wArquivo = wDados / "um_arquivo";
  std::ofstream(wArquivo) << "x";
  TAmbiente::SetPastaDados(wArquivo.string());
  EXPECT_THROW(m->Finaliza(), Exception);
  EXPECT_EQ(m->GetListaChavesErradas()->Count(), 1);
  TAmbiente::SetPastaDados("");
  TAmbiente::SetPastaPrograma("");
  fs::remove_all(wDados);
  fs::remove_all(wPrograma);
}

// ---- plan queries

TEST(PlanoTrocaConsultas, PlanoCCAutomaticoECaixasDaTela) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TComponent wDono(nullptr);
  c.ExecSQL("insert into OKA_BASE_TPLANOCCAUTOMATICO (BDCODPLANOCCAUTO, BDCODCENTRO) values (4, 30)");
  c.ExecSQL("insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDCODPLANOCCAUTO) values (1, 202301, 4)");
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wDono, false, false);
  EXPECT_FALSE(m->GetPlanoCCAuto());  // no company
  auto* e = TEmpresasMGR::CreateMgr(&wDono);
  m->SetDAOEmpresaSQL(e);
  struct Caso {
    const char* Centro;
    bool Esperado;
  };
  for (const Caso& k : {Caso{"cast(null as integer)", false}, Caso{"30", true}, Caso{"31", false}}) {
    e->CommandText(std::string("select 1 as BDCODEMP, ") + k.Centro + " as BDCODCENTROS from rdb$database");
    EXPECT_EQ(m->GetPlanoCCAuto(), k.Esperado) << k.Centro;
  }
  EXPECT_EQ(QtdSQLMgrEmprestados(), 0);

  EXPECT_FALSE(m->TemRetencoes());
  EXPECT_FALSE(m->isCampoFiltroChecked(tccfICMS));
  TFiltrosTelaTroca f(&wDono);
  TCheckBox_Padrao_KVT wIRRF(&wDono), wICMS(&wDono);
  f.EditckRetIRRF = &wIRRF;
  f.SetEditckICMS(&wICMS);
  m->SetFiltrosTelaTroca(&f);
  EXPECT_FALSE(m->TemRetencoes());
  wIRRF.SetChecked(true);
  wICMS.SetChecked(true);
  EXPECT_TRUE(m->TemRetencoes());
  EXPECT_TRUE(m->isCampoFiltroChecked(tccfICMS));
  EXPECT_FALSE(m->isCampoFiltroChecked(tccfIPI));
}

TEST(PlanoTrocaConsultas, LinhaComNaturezaENCMNaoCadastradas) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  Natureza(wDono, 5102000, "5.102");
  NCM(wDono, 57, "8471");
  Linha(wDono, 8, 1, [](auto& m) { m.SetCODNAT(5102000); m.SetNCMPROD(57); m.SetCODNATLANCACAO(5102000); });
  Linha(wDono, 8, 2, [](auto& m) { m.SetCODNAT(999); m.SetNCMPROD(58); m.SetCODNATLANCACAO(998); });
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wDono, false, false);
  m->SetDAOExistentes();
  m->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where BDCODPLATROCA = 8 order by BDCHAVE");
  TInconsistencias_KVT wLista(&wDono);
  m->First();
  m->GetInconsistenciaRegistroDAO(&wLista);
  EXPECT_EQ(wLista.Count(), 0);
  m->Next();
  m->GetInconsistenciaRegistroDAO(&wLista);
  ASSERT_EQ(wLista.Count(), 3);
  EXPECT_EQ(wLista.Items(0).FMensagem, "Plano 8, chave 2: natureza não cadastrada na base!");
  EXPECT_EQ(wLista.Items(1).FMensagem, "Plano 8, chave 2: NBM-NCM/SH não existente na base ou inconsistente!");
  EXPECT_EQ(wLista.Items(2).FMensagem, "Plano 8, chave 2: natureza do lançamento não cadastrada na base!");
}

TEST(PlanoTrocaConsultas, ParametroDeDevolucaoDaEFDContribuicoes) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  if (c.ValorSQL("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'VW_INT_SPEDPISCOFINS_REF'")
          .AsInteger() == 0)
    GTEST_SKIP() << "a visão dos parâmetros da EFD Contribuições ainda não existe neste esquema";
  TComponent wDono(nullptr);
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wDono, false, false);
  m->SetCodEmp(987654);
  EXPECT_FALSE(m->VerificaParametroDevolucao());  // a company without parameters
}

}  // namespace uPlanoTrocaMGRTest
}  // namespace escrita
