// The managers each pass of the SPED importer makes (modes, session tables, packets, panels), the
// review list by option, the flushing rules of the CheckWrite family, a failed run that leaves no
// staged row of any family behind (joint-production children included), and the attended end of a
// pass: staged rows open the review, an import with nothing but natures says so. Runs read generated
// files through the importer, twice and for another company.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "ExecucaoSpedTeste.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "core/uUnidadeMedidaDBMGR.h"
#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/OKA_BASE_TCADINFCOM.h"
#include "entries/headers/Observacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/sped/uImportacaoSpedProducaoConjunta.h"
#include "import/stock/uCadastrosCombustivelDBMGR.h"
#include "import/stock/uImportacaoProducaoConjunta.h"
#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "import/stock/uProducaoConjuntaDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "redz/uOKA_BASE_TCADMAQMRCDBMGR.h"
#include "redz/uOKA_BASE_TEQUIPASATDBMGR.h"
#include "redz/uOKA_EMP_TDOCECFDBMGR.h"
#include "redz/uOKA_EMP_TMOVC480_1250DBMGR.h"
#include "redz/uOKA_EMP_TREDZC425ALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425ALIQISSDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425DBMGR.h"
#include "redz/uOKA_EMP_TREDZC490DBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/TelasHospedeiro.h"

using namespace escrita;

namespace ImportacaoSpedGravadoresTest_ {

std::string Abertura(const std::string& prCNPJ) {
  return "|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|";
}

// A file of joint productions: prOrdens K290 headers, each with a produced item and an input, then
// one K300 with its two children; prFalha puts an invalid date on one more K290 at the end.
std::vector<std::string> ArquivoProducao(const std::string& prCNPJ, int prOrdens, bool prFalha) {
  std::vector<std::string> l = {Abertura(prCNPJ), "|0001|0|", "|0990|3|", "|K001|0|"};
  for (int i = 1; i <= prOrdens; ++i) {
    l.push_back("|K290|01032024|31032024|OP-" + std::to_string(i) + "|");
    l.push_back("|K291|P1|10,000|");
    l.push_back("|K292|P2|4,000|");
  }
  l.push_back("|K300|15032024|");
  l.push_back("|K301|P3|2,000|");
  l.push_back("|K302|P4|1,000|");
  // A production without the date its reader requires: the reader ends the run.
  if (prFalha) l.push_back("|K250||P5|1,000|");
  l.push_back("|K990|9|");
  l.push_back("|9999|9|");
  return l;
}

class ImportacaoSpedGravadores : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  teste::TArquivosSpedTeste FArquivos{"sped-gravadores"};
  std::vector<std::unique_ptr<TCheckBox_Padrao_KVT>> FCaixas;
  std::vector<TPedidoTela> FTelas;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    teste::EmpresasSpedTeste(Con(), false);
    TPackagesUtil::RegistraTela(teste::cTelaRevisaoSped, [this](const TPedidoTela& p) { FTelas.push_back(p); });
  }
  void TearDown() override {
    TPackagesUtil::RemoveTela(teste::cTelaRevisaoSped);
  }

  std::string Arquivo(const std::vector<std::string>& prLinhas) { return FArquivos.Grava(prLinhas); }

  // An attended importer of the company and March 2024 with every option on but those named.
  std::unique_ptr<TImportacaoSpedMGR> Importador(int prEmpresa, const std::string& prArquivo = "",
                                                 const std::vector<std::string>& prDesligadas = {}) {
    return teste::ImportadorSpedTeste(FDono.get(), prEmpresa, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), prArquivo,
                                      FCaixas, prDesligadas);
  }

  int Linhas(const std::string& prTabela, int prSessao) {
    return Con()
        .ValorSQL("SELECT COUNT(*) FROM " + prTabela + " WHERE BDSESSAO = " + std::to_string(prSessao))
        .AsInteger();
  }

  // The six joint-production managers of the importer's pass.
  static std::vector<TDAOFactory*> Producao(TImportacaoSpedMGR* w) {
    std::vector<TDAOFactory*> r;
    for (TOKA_EMP_TMOVK290_K300MGR* k :
         {static_cast<TOKA_EMP_TMOVK290_K300MGR*>(w->GetImportacaoProducaoConjunta()->GetImportacaoK290()->GetOKA_EMP_TMOVK290()),
          static_cast<TOKA_EMP_TMOVK290_K300MGR*>(w->GetImportacaoProducaoConjunta()->GetImportacaoK300()->GetOKA_EMP_TMOVK300())})
      for (TDAOFactory* d : {static_cast<TDAOFactory*>(k), static_cast<TDAOFactory*>(k->GetDaoItemProduzido()),
                             static_cast<TDAOFactory*>(k->GetDaoInsumoConsumido())})
        r.push_back(d);
    return r;
  }
  // Staged rows of each, by its session table.
  std::vector<int> LinhasProducao(TImportacaoSpedMGR* w) {
    std::vector<int> r;
    for (TDAOFactory* d : Producao(w)) r.push_back(Linhas(d->GetTableName(), d->GetSessaoImp()));
    return r;
  }

  void ConfereLivros() { teste::ConfereLivrosSped(Con()); }
};

// ---- Managers of a pass --------------------------------------------------------------------------------

TEST_F(ImportacaoSpedGravadores, EachPassMakesEveryManagerOnceInItsMode) {
  auto w = Importador(1);
  struct TCaso {
    const char* FNome;
    TDAOFactory* (*FDAO)(TImportacaoSpedMGR*);
    const char* FTabela;  // where its rows go while the session lasts
    int FPacote;          // 0: kept in memory until the review
    const char* FTitulo;  // its node in the review ("": the registry's own)
  };
  const std::vector<TCaso> wCasos = {
      {"naturezas", [](TImportacaoSpedMGR* i) -> TDAOFactory* { return i->FNaturezaOperacaoDAO; }, "OKA_BASE_TNATOP", 0, "Natureza de operação"},
      {"observações", [](TImportacaoSpedMGR* i) -> TDAOFactory* { return i->FObservacaoDAO; },
       "TMP_OKA_BASE_TOBSERVACAO_TEMP", 2000, "Observações"},
      {"inf. complementares", [](TImportacaoSpedMGR* i) -> TDAOFactory* { return i->FOKA_BASE_TCADINFCOMDAO; },
       "TMP_OKA_BASE_TCADINFCOM_TEMP", 4000, "Informações complementares"},
      {"unidades", [](TImportacaoSpedMGR* i) -> TDAOFactory* { return i->FUnidadeMedidaDAO; }, "TUNIDADEMEDIDA", 0, ""},
      {"participantes", [](TImportacaoSpedMGR* i) -> TDAOFactory* { return i->FParticipanteDAO; }, "TTERCEIRO", 0, ""},
      {"produtos", [](TImportacaoSpedMGR* i) -> TDAOFactory* { return i->FCadPro_VincDAO; }, "TCADPRO_VINC", 0, ""},
      {"entradas", [](TImportacaoSpedMGR* i) -> TDAOFactory* { return i->FLancamentoEntradaDAO; },
       "TMP_OKA_EMP_TMOVENT_TEMP", 2000, "Lançamentos de entrada"},
      {"saídas", [](TImportacaoSpedMGR* i) -> TDAOFactory* { return i->FLancamentoSaidaDAO; },
       "TMP_OKA_EMP_TMOVSAI_TEMP", 5000, "Lançamentos de saída"},
      {"serviços", [](TImportacaoSpedMGR* i) -> TDAOFactory* { return i->FLancamentoServicoDAO; },
       "TMP_OKA_EMP_TMOVSER_TEMP", 2000, "Lançamentos de serviço"},
      {"SAT", [](TImportacaoSpedMGR* i) -> TDAOFactory* { return i->FEquipSatCFeDAO; }, "TMP_OKA_BASE_TEQUIPASAT_TEMP",
       2000, "Equipamento SAT CF-e"},
      {"máquinas", [](TImportacaoSpedMGR* i) -> TDAOFactory* { return i->FOKA_BASE_TCADMAQMRCDAO; },
       "TMP_OKA_BASE_TCADMAQMRC_TEMP", 2000, "Máquina MRC"},
      {"reduções Z", [](TImportacaoSpedMGR* i) -> TDAOFactory* { return i->FOKA_EMP_TREDZDAO; },
       "TMP_OKA_EMP_TREDZ_TEMP", 2000, "MRC"},
      {"demais documentos", [](TImportacaoSpedMGR* i) -> TDAOFactory* { return i->FOKA_EMP_TMOVDEMAISDOC_F100MGR; },
       "TMP_OKA_EMP_TMOVDEMDOCF100_TEMP", 2000, "Lançamentos de demais documentos"},
      {"inventário", [](TImportacaoSpedMGR* i) -> TDAOFactory* { return i->FOKA_EMP_TMOVINVDAO; }, "OKA_EMP_TMOVINV", 0,
       "Lançamentos de inventário"},
      {"tanques", [](TImportacaoSpedMGR* i) -> TDAOFactory* { return i->FOKA_EMP_TCADTANQUEDAO; }, "OKA_EMP_TCADTANQUE", 0,
       "Tanques"},
      {"bombas", [](TImportacaoSpedMGR* i) -> TDAOFactory* { return i->FOKA_EMP_TCADBOMBADAO; }, "OKA_EMP_TCADBOMBA", 0,
       "Bombas"},
      {"bicos", [](TImportacaoSpedMGR* i) -> TDAOFactory* { return i->FOKA_EMP_TCADBICODAO; }, "OKA_EMP_TCADBICO", 0,
       "Bicos"},
      {"combustível", [](TImportacaoSpedMGR* i) -> TDAOFactory* { return i->FOKA_EMP_TMOVCOMBDAO; }, "OKA_EMP_TMOVCOMB", 0,
       "Lançamento de combustível por tanque"},
      {"1600", [](TImportacaoSpedMGR* i) -> TDAOFactory* { return i->FOKA_EMP_TMOVOPECARTAO; }, "OKA_EMP_TMOVOPECARTAO", 0,
       "1600 - Operações com cartão"},
      {"1601", [](TImportacaoSpedMGR* i) -> TDAOFactory* { return i->FOKA_EMP_TMOVOPECARTAO1601; },
       "OKA_EMP_TMOVOPECARTAO1601", 0, "1601 - Operações com cartão"},
  };
  int wComponentes = -1;
  for (int wPassagem = 1; wPassagem <= 2; ++wPassagem) {
    w->CriaDAONodos();
    for (const TCaso& c : wCasos) {
      TDAOFactory* d = c.FDAO(w.get());
      ASSERT_NE(d, nullptr) << c.FNome;
      EXPECT_EQ(UpperCase(d->GetTableName()), c.FTabela) << c.FNome;
      EXPECT_EQ(d->GetHugeFileForTpIntegracao(), c.FPacote > 0) << c.FNome;
      if (c.FPacote > 0) {
        EXPECT_EQ(d->GetPacketRecords(), c.FPacote) << c.FNome;
        EXPECT_GT(d->GetSessaoImp(), 0) << c.FNome;
      }
      if (*c.FTitulo) { EXPECT_EQ(d->GetDescricaoTreeViewImportacao(), c.FTitulo) << c.FNome; }
    }
    // The headers are shown in the items panel; exits commit by 3000.
    for (TDAOFactory* d : {static_cast<TDAOFactory*>(w->FLancamentoEntradaDAO),
                           static_cast<TDAOFactory*>(w->FLancamentoSaidaDAO),
                           static_cast<TDAOFactory*>(w->FLancamentoServicoDAO)})
      EXPECT_EQ(w->GetBotao(d), "spItensNF");
    EXPECT_EQ(w->FQuantidadeCommitSaidas, 3000);
    // A second pass frees what the first made: nothing accumulates on the importer.
    if (wPassagem == 1) wComponentes = w->ComponentCount();
    else EXPECT_EQ(w->ComponentCount(), wComponentes);
  }
}

TEST_F(ImportacaoSpedGravadores, TheReadingsTiesAreMadeAnewEachPassAndTheirRowsBelongToTheSession) {
  auto w = Importador(1);
  for (int wPassagem = 1; wPassagem <= 2; ++wPassagem) {
    w->CriaDAONodos();
    TOKA_EMP_TREDZMGR* z = w->FOKA_EMP_TREDZDAO;
    using TLista = std::vector<TDAOFactory*>;
    const TLista wEsperada = {z->GetDAORedZC425(), z->GetOKA_EMP_TREDZVARALIQ(), z->GetDAODocECF(),
                              z->GetDAORedZC490(), z->GetOKA_EMP_TREDZVARCFOP(), z->GetOKA_EMP_TREDZVARALIQISS()};
    for (TDAOFactory* d : wEsperada) ASSERT_NE(d, nullptr);
    EXPECT_EQ(z->GetAggregates(), wEsperada) << wPassagem;
    EXPECT_EQ(z->GetOKA_EMP_TREDZVARALIQ()->GetAggregates(),
              TLista{z->GetOKA_EMP_TREDZVARALIQ()->GetDAORedZC425AliqICMS()});
    EXPECT_EQ(z->GetOKA_EMP_TREDZVARALIQISS()->GetAggregates(),
              TLista{z->GetOKA_EMP_TREDZVARALIQISS()->GetDAORedZC425AliqISS()});
    TOKA_EMP_TITEMDOCECFMGR* wItens = z->GetDAODocECF()->GetDAOItemDocECF();
    EXPECT_EQ(z->GetDAODocECF()->GetAggregates(), TLista{wItens});
    EXPECT_EQ(wItens->GetAggregates(), TLista{wItens->GetDAOC480()});
    // Rebuilt again at the attended end of the pass, still in that order.
    w->AggregateRedZ();
    EXPECT_EQ(z->GetAggregates(), wEsperada);
    // A failed run drops the session rows of each of them.
    for (TDAOFactory* d : {static_cast<TDAOFactory*>(z), static_cast<TDAOFactory*>(z->GetDAORedZC425()),
                           static_cast<TDAOFactory*>(z->GetDAODocECF()), static_cast<TDAOFactory*>(wItens)})
      if (d->GetHugeFileForTpIntegracao()) {
        EXPECT_EQ(std::count(w->FListaSessao.begin(), w->FListaSessao.end(), d), 1) << d->GetTableName();
      }
  }
}

TEST_F(ImportacaoSpedGravadores, TheReviewListFollowsTheOptions) {
  using TLista = std::vector<TDAOFactory*>;
  struct TCaso {
    const char* FOpcao;                     // switched off
    TLista (*FSomem)(TImportacaoSpedMGR*);  // what leaves the list
  };
  // Every manager of the list, in its order, with every option on.
  auto wTodos = [](TImportacaoSpedMGR* i) -> TLista {
    TLista l = {i->FNaturezaOperacaoDAO, i->FUnidadeMedidaDAO, i->FCadPro_VincDAO, i->FParticipanteDAO,
            i->FOKA_BASE_TCADINFCOMDAO, i->FObservacaoDAO, i->FEquipSatCFeDAO, i->FLancamentoEntradaDAO,
            i->FLancamentoSaidaDAO, i->FOKA_BASE_TCADMAQMRCDAO, i->FOKA_EMP_TREDZDAO, i->FOKA_EMP_TMOVINVDAO,
            i->FOKA_EMP_TCADTANQUEDAO, i->FOKA_EMP_TCADBOMBADAO, i->FOKA_EMP_TCADBICODAO, i->FOKA_EMP_TMOVCOMBDAO,
            i->FOKA_EMP_TMOVOPECARTAO, i->FOKA_EMP_TMOVOPECARTAO1601, i->GetGerenciadoresBlocoK()[0],
            i->GetGerenciadoresBlocoK()[1], i->GetGerenciadoresBlocoK()[2], i->GetGerenciadoresBlocoK()[3],
            i->GetGerenciadoresBlocoK()[4], i->GetGerenciadoresBlocoK()[5], i->GetGerenciadoresBlocoK()[6],
            i->GetImportacaoProducaoConjunta()->GetImportacaoK290()->GetOKA_EMP_TMOVK290(),
            i->GetImportacaoProducaoConjunta()->GetImportacaoK300()->GetOKA_EMP_TMOVK300(), i->FLancamentoServicoDAO,
            i->FOKA_EMP_TMOVDEMAISDOC_F100MGR};
    // The groups' managers after them, in the order of their marked places.
    for (TDAOFactory* d : i->GetGerenciadoresBilhetes()) l.push_back(d);
    for (TDAOFactory* d : {i->FFatConvDAO, i->GetSessaoBloco1()[0], i->GetSessaoBloco1()[1], i->GetSessaoBloco1()[2]})
      l.push_back(d);
    for (TDAOFactory* d : {static_cast<TDAOFactory*>(i->FOperacoesImobDAO), static_cast<TDAOFactory*>(i->FPagamentosImobDAO)})
      l.push_back(d);
    for (TDAOFactory* d : i->GetGerenciadoresBens()) l.push_back(d);
    for (TDAOFactory* d : i->GetGerenciadoresComposicao()) l.push_back(d);
    return l;
  };
  const std::vector<TCaso> wCasos = {
      {"FEditCkProdutos",
       [](TImportacaoSpedMGR* i) -> TLista {
         TLista l = {i->FUnidadeMedidaDAO, i->FCadPro_VincDAO, i->FFatConvDAO};
         for (TDAOFactory* d : i->GetGerenciadoresComposicao()) l.push_back(d);
         return l;
       }},
      {"FEditCkParticipantes", [](TImportacaoSpedMGR* i) -> TLista { return {i->FParticipanteDAO}; }},
      {"FEditCkInfComplementares", [](TImportacaoSpedMGR* i) -> TLista { return {i->FOKA_BASE_TCADINFCOMDAO}; }},
      {"FEditCkObservacoes", [](TImportacaoSpedMGR* i) -> TLista { return {i->FObservacaoDAO}; }},
      {"FEditckSaida",
       [](TImportacaoSpedMGR* i) -> TLista {
         TLista l = {i->FEquipSatCFeDAO, i->FLancamentoSaidaDAO};
         for (TDAOFactory* d : i->GetGerenciadoresBilhetes()) l.push_back(d);
         return l;
       }},
      {"FEditckEntrada", [](TImportacaoSpedMGR* i) -> TLista { return {i->FLancamentoEntradaDAO}; }},
      {"FEditckMRC", [](TImportacaoSpedMGR* i) -> TLista { return {i->FOKA_BASE_TCADMAQMRCDAO, i->FOKA_EMP_TREDZDAO}; }},
      {"FEditckInventario", [](TImportacaoSpedMGR* i) -> TLista { return {i->FOKA_EMP_TMOVINVDAO}; }},
      {"FEditckCombustivel",
       [](TImportacaoSpedMGR* i) -> TLista {
         return {i->FOKA_EMP_TCADTANQUEDAO, i->FOKA_EMP_TCADBOMBADAO, i->FOKA_EMP_TCADBICODAO, i->FOKA_EMP_TMOVCOMBDAO};
       }},
      {"FEditckOpeCartao",
       [](TImportacaoSpedMGR* i) -> TLista { return {i->FOKA_EMP_TMOVOPECARTAO, i->FOKA_EMP_TMOVOPECARTAO1601}; }},
      // Joint production (K290, K300) stays: it is imported whatever the options.
      {"FEditCkProdutoEstoque", [](TImportacaoSpedMGR* i) -> TLista { return i->GetGerenciadoresBlocoK(); }},
      {"FEditCkServico", [](TImportacaoSpedMGR* i) -> TLista { return {i->FLancamentoServicoDAO}; }},
      {"FEditckDemaisDoc", [](TImportacaoSpedMGR* i) -> TLista { return {i->FOKA_EMP_TMOVDEMAISDOC_F100MGR}; }},
      {"FEdit1100", [](TImportacaoSpedMGR* i) -> TLista { return i->GetSessaoBloco1(); }},
      {"FF200OperacoesImobiliarias",
       [](TImportacaoSpedMGR* i) -> TLista { return {i->FOperacoesImobDAO, i->FPagamentosImobDAO}; }},
      {"FEditCkAtivoImobilizado", [](TImportacaoSpedMGR* i) -> TLista { return i->GetGerenciadoresBens(); }},
  };
  auto wCheia = Importador(1);
  wCheia->CriaDAONodos();
  // The assessment managers follow the consumer documents' (their group's marked place comes next), E111
  // whatever the options.
  auto wTodosComApuracao = [&wTodos](TImportacaoSpedMGR* i) -> TLista {
    TLista l = wTodos(i);
    auto p = std::find(l.begin(), l.end(), static_cast<TDAOFactory*>(i->FFatConvDAO));
    const TLista a = i->GetGerenciadoresApuracao(false);
    l.insert(p, a.begin(), a.end());
    return l;
  };
  std::vector<TCaso> wCasosComApuracao = wCasos;
  wCasosComApuracao.push_back(
      {"FEditckApurICMS", [](TImportacaoSpedMGR* i) -> TLista { return i->GetGerenciadoresApuracao(true); }});
  // Every option on: the natures first (without a node), then the others in the list's order.
  EXPECT_EQ(wCheia->GetListaDAOImportacao(), wTodosComApuracao(wCheia.get()));
  EXPECT_FALSE(wCheia->FNaturezaOperacaoDAO->GetCriarNodoTreeView());
  for (const TCaso& c : wCasosComApuracao) {
    auto w = Importador(1, "", {c.FOpcao});
    w->CriaDAONodos();
    TLista wEsperada;
    const TLista wSomem = c.FSomem(w.get());
    for (TDAOFactory* d : wTodosComApuracao(w.get()))
      if (std::find(wSomem.begin(), wSomem.end(), d) == wSomem.end()) wEsperada.push_back(d);
    EXPECT_EQ(w->GetListaDAOImportacao(), wEsperada) << c.FOpcao;
    // Services also come with model 99 considered.
    if (std::string(c.FOpcao) == "FEditCkServico") {
      w->SetConsideraMod99(true);
      w->CriaDAONodos();
      EXPECT_EQ(w->GetListaDAOImportacao(), wTodosComApuracao(w.get())) << c.FOpcao;
    }
  }
}

// ---- Flushing ------------------------------------------------------------------------------------------

// A K290 header staged through its import record, as the handler stages it.
void StageK290(TImportacaoSpedMGR* w, int prEmpresa) {
  TImportacaoK290* r = w->GetImportacaoProducaoConjunta()->GetImportacaoK290();
  r->InicializaVariaveis();
  r->SetCodEmpLay(prEmpresa);
  r->SetDataIniLay(EncodeDate(2024, 3, 1));
  r->SetDataFinLay(EncodeDate(2024, 3, 31));
  r->SetRefLanLay(202403);
  r->SetRegistro();
}

TEST_F(ImportacaoSpedGravadores, EachMemberFlushesByItsOwnRuleAndKey) {
  // One call of a member: rows staged before it, the counter it sees, the document it names, forced.
  struct TChamada {
    int FNovas;
    int FContador;
    int FChave;
    bool FForca;
    bool FEnvia;
  };
  struct TCaso {
    const char* FNome;
    TModoPacote FModo;
    std::vector<TChamada> FChamadas;
  };
  // Packets of 3 rows.
  const std::vector<TCaso> wCasos = {
      {"simples", mpSimples, {{0, 5, 0, false, false}, {1, 2, 0, false, false}, {1, 3, 0, false, true}, {0, 9, 0, true, false}}},
      {"sem teste de vazio", mpSemTesteVazio, {{1, 2, 0, false, false}, {0, 3, 0, false, true}}},
      // A counter past the packet waits for the forced flush.
      {"exato", mpExato, {{2, 4, 0, false, false}, {0, 3, 0, false, true}, {1, 4, 0, false, false}, {0, 4, 0, true, true}}},
      // Never inside a document: the first call only takes its key; the same document waits even
      // at the packet size; the next document flushes.
      {"documento", mpDocumento,
       {{1, 3, 7, false, false}, {1, 4, 7, false, false}, {1, 5, 8, false, true}, {1, 1, 9, false, false},
        {0, 3, 9, false, false}, {0, 3, 10, false, true}}},
  };
  for (const TCaso& c : wCasos) {
    for (int wEmpresa : {1, 4}) {
      auto w = Importador(wEmpresa);
      w->CriaDAONodos();
      TDAOFactory* k290 = w->GetImportacaoProducaoConjunta()->GetImportacaoK290()->GetOKA_EMP_TMOVK290();
      k290->ConfiguraHugeFileForTpIntegracao(3);
      TPacoteSped p;
      p.FDAO = k290;
      int wEnviadas = 0, wPendentes = 0, n = 0;
      for (const TChamada& ch : c.FChamadas) {
        for (int i = 0; i < ch.FNovas; ++i) StageK290(w.get(), wEmpresa);
        wPendentes += ch.FNovas;
        p.FContador = ch.FContador;
        const bool wEnviou = w->EnviaPacote(p, ch.FForca, c.FModo, ch.FChave);
        EXPECT_EQ(wEnviou, ch.FEnvia) << c.FNome << " chamada " << n;
        if (wEnviou) {
          wEnviadas += wPendentes;
          wPendentes = 0;
          EXPECT_EQ(p.FContador, 0) << c.FNome;
        }
        // What was flushed is in the session; what waits is held in memory.
        EXPECT_EQ(Linhas("TMP_OKA_EMP_TMOVK290_TEMP", k290->GetSessaoImp()), wEnviadas) << c.FNome << " " << n;
        EXPECT_EQ(k290->RecordCount(), wPendentes) << c.FNome << " " << n;
        ++n;
      }
    }
  }
  ConfereLivros();
}

TEST_F(ImportacaoSpedGravadores, KeyedMembersKeepTheirOwnPreviousDocument) {
  // Entries and exits number their documents apart: an entry whose key equals the exit's next one
  // must not hold the exits back, nor the other way round.
  auto w = Importador(1);
  w->CriaDAONodos();
  TDAOFactory* k290 = w->GetImportacaoProducaoConjunta()->GetImportacaoK290()->GetOKA_EMP_TMOVK290();
  TDAOFactory* k300 = w->GetImportacaoProducaoConjunta()->GetImportacaoK300()->GetOKA_EMP_TMOVK300();
  k290->ConfiguraHugeFileForTpIntegracao(1);
  k300->ConfiguraHugeFileForTpIntegracao(1);
  TPacoteSped a, b;
  a.FDAO = k290;
  b.FDAO = k300;
  StageK290(w.get(), 1);
  EXPECT_FALSE(w->EnviaPacote(a, false, mpDocumento, 5));
  // The other member's document 6 comes in between.
  EXPECT_FALSE(w->EnviaPacote(b, false, mpDocumento, 6));
  a.FContador = 1;
  EXPECT_TRUE(w->EnviaPacote(a, false, mpDocumento, 6));
  EXPECT_EQ(Linhas("TMP_OKA_EMP_TMOVK290_TEMP", k290->GetSessaoImp()), 1);
  EXPECT_EQ(b.FChaveAnterior, 6);
}

TEST_F(ImportacaoSpedGravadores, RowsKeptForTheReviewAreNeverFlushed) {
  // The memory-held registries reach their tables only when the user confirms.
  auto w = Importador(1);
  w->CriaDAONodos();
  const int wAntes = Con().ValorSQL("SELECT COUNT(*) FROM TUNIDADEMEDIDA").AsInteger();
  TUnidadeMedidaMGR* u = w->FUnidadeMedidaDAO;
  u->Append();
  u->FN("BDCODUNIMED").SetAsInteger(987);
  u->FN("BDAPEUNIMED").SetAsString("CX");
  u->FN("BDDESCUNIMED").SetAsString("CAIXA");
  u->Post();
  w->CheckWriteUnidadeMedida(true);
  w->CheckWrite();
  EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM TUNIDADEMEDIDA").AsInteger(), wAntes);
  EXPECT_EQ(u->RecordCount(), 1);
}

// ---- A run that fails ------------------------------------------------------------------------------------

TEST_F(ImportacaoSpedGravadores, AFailedRunLeavesNoStagedRowOfAnyFamily) {
  // 2001 productions: the first 2000 with their items and inputs reach the session mid-run, before
  // the invalid line ends the run.
  for (const auto& [wEmpresa, wCNPJ] : std::vector<std::pair<int, std::string>>{{1, "12345678000195"},
                                                                                {1, "12345678000195"},
                                                                                {4, "98765432000198"}}) {
    {
      auto w = Importador(wEmpresa, Arquivo(ArquivoProducao(wCNPJ, 2001, true)));
      w->Execute();
      EXPECT_EQ(LinhasProducao(w.get()), std::vector<int>(6, 0)) << wEmpresa;
      for (TDAOFactory* d : Producao(w.get())) EXPECT_EQ(d->RecordCount(), 0);
      ASSERT_FALSE(FRoteiro.Dialogos().empty());
      EXPECT_NE(FRoteiro.Dialogos().back().FMensagem.find("Erro ao extrair dados do arquivo Sped fiscal"),
                std::string::npos);
      EXPECT_TRUE(FTelas.empty());
    }
    // The same file without the invalid line keeps all of them staged for the review.
    auto w = Importador(wEmpresa, Arquivo(ArquivoProducao(wCNPJ, 2001, false)));
    w->Execute();
    EXPECT_EQ(LinhasProducao(w.get()), (std::vector<int>{2001, 2001, 2001, 1, 1, 1})) << wEmpresa;
    ASSERT_FALSE(FTelas.empty());
    FTelas.clear();
    ConfereLivros();
  }
}

// ---- Attended end of a pass --------------------------------------------------------------------------------

TEST_F(ImportacaoSpedGravadores, StagedRowsOpenTheReviewAndNothingButNaturesSaysSo) {
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    std::string FCNPJ;
    std::vector<std::string> FDesligadas;
    bool FRevisao;
  };
  const std::vector<TCaso> wCasos = {
      {"bloco K", 1, "12345678000195", {}, true},
      {"de novo", 1, "12345678000195", {}, true},
      {"outra empresa", 4, "98765432000198", {}, true},
      // Without the block-K option joint production is still imported, so the review opens.
      {"sem bloco K", 1, "12345678000195", {"FEditCkProdutoEstoque"}, true},
  };
  for (const TCaso& c : wCasos) {
    FTelas.clear();
    const size_t wDialogos = FRoteiro.Dialogos().size();
    auto w = Importador(c.FEmpresa, Arquivo(ArquivoProducao(c.FCNPJ, 2, false)), c.FDesligadas);
    w->Execute();
    // The pass's flush emptied the managers: their rows are in the session.
    TDAOFactory* k290 = w->GetImportacaoProducaoConjunta()->GetImportacaoK290()->GetOKA_EMP_TMOVK290();
    EXPECT_EQ(k290->RecordCount(), 0) << c.FNome;
    EXPECT_EQ(TImportacaoSpedMGR::QtdEncenados(k290), 2) << c.FNome;
    std::vector<std::string> wMensagens;
    for (size_t i = wDialogos; i < FRoteiro.Dialogos().size(); ++i) wMensagens.push_back(FRoteiro.Dialogos()[i].FMensagem);
    if (c.FRevisao) {
      ASSERT_EQ(FTelas.size(), 1u) << c.FNome;
      const TPedidoTela& t = FTelas[0];
      const auto wLista = w->GetListaDAOImportacao();
      EXPECT_EQ(t.FListaDAO, std::vector<TComponent*>(wLista.begin(), wLista.end())) << c.FNome;
      EXPECT_EQ(t.FDataSet, static_cast<TComponent*>(w->FNaturezaOperacaoDAO));
      ASSERT_EQ(t.FObjetos.size(), 6u);
      EXPECT_TRUE(t.FObjetos[0].FEhInteiro);
      EXPECT_EQ(t.FObjetos[0].FInteiro, c.FEmpresa);
      EXPECT_EQ(t.FObjetos[2].FComponente, static_cast<TComponent*>(w.get()));
      EXPECT_EQ(t.FObjetos[5].FInteiro, 0);
      EXPECT_EQ(std::count(wMensagens.begin(), wMensagens.end(), "Não há dados a serem importados!"), 0);
    } else {
      EXPECT_TRUE(FTelas.empty()) << c.FNome;
      EXPECT_EQ(wMensagens, std::vector<std::string>{"Não há dados a serem importados!"}) << c.FNome;
    }
    ConfereLivros();
  }
}

// ---- Block 0 registries and the participant of a document ------------------------------------------------

// A file of block 0: participants (one registered already, one new, a repeated code, one by CPF),
// units, products (one code with double quotes), a nature, observations, then documents whose
// participant the test's C100 handler resolves.
std::vector<std::string> ArquivoCadastros(const std::string& prCNPJ) {
  return {Abertura(prCNPJ), "|0001|0|",
          "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
          "|0150|F2|FORNECEDOR NOVO|1058|44555666000181||222|3550308||RUA B|2||CENTRO|",
          "|0150|F2|OUTRO COM O MESMO CODIGO|1058|77888999000181||333|3550308||RUA C|3||CENTRO|",
          "|0150|P1|PESSOA FISICA|1058||12345678909||3550308||RUA D|4||CENTRO|",
          "|0190|cx|caixa|", "|0190|UN|UNIDADE|",
          "|0200|\"P1\"|produto um|7891234567895||cx|00|22030000|01|||18,00|0302100|",
          "|0200|P2|produto dois|||pc|00|22021000||||||",
          "|0400|5102|VENDA|", "|0460|OB1|PRIMEIRA OBSERVACAO|", "|0460|OB2|SEGUNDA OBSERVACAO|",
          "|0990|12|", "|C001|0|",
          "|C100|0|1|F1|55|00|1|10||01032024|01032024|100,00|",
          "|C100|0|1|F2|55|00|1|11||01032024|01032024|100,00|",
          "|C100|0|1|P1|55|00|1|12||01032024|01032024|100,00|",
          "|C100|0|1|F9|55|00|1|13||01032024|01032024|100,00|",
          "|C100|1|0||65|00|1|14||01032024|01032024|100,00|",
          "|C990|7|", "|9999|20|"};
}

// The participant a document was given.
struct TParticipanteVisto {
  int FCodTer = 0;
  std::string FCGC, FIE, FNome, FUF;
  int FAlt = 0;
  bool operator==(const TParticipanteVisto&) const = default;
};

TEST_F(ImportacaoSpedGravadores, Block0RegistriesAndTheParticipantOfEachDocument) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (45, 'Fornecedor cadastrado', "
      "'11.222.333/0001-81', '111', 3550308)");
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (46, 'Consumidor NFC-e', "
      "'00.000.000/0001-91', 'ISENTO', 3550308)");
  SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (1, 202401, "
      "'FALSE', 'TRUE')");
  const std::string wUF = Con().ValorSQL("SELECT UF.BDSIGLAUF FROM TUF UF WHERE UF.BDCODUF = 26").AsStringDef();
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    std::string FCNPJ;
    bool FModelo65;
  };
  for (const TCaso& c : std::vector<TCaso>{{"matriz", 1, "12345678000195", true},
                                           {"de novo", 1, "12345678000195", false},
                                           {"outra empresa", 4, "98765432000198", true}}) {
    auto w = Importador(c.FEmpresa, Arquivo(ArquivoCadastros(c.FCNPJ)));
    TEdit_Codigo_Search_KVT wEdit65(nullptr);
    if (c.FModelo65) wEdit65.SetText("46");
    w->SetEditCodTerModelo65(&wEdit65);
    std::vector<TParticipanteVisto> wVistos;
    TImportacaoSpedMGR* i = w.get();
    w->SetHandlerRegistro("C100", [i, &wVistos] {
      i->SetParticipanteAtual(i->Campo(4), i->Campo(5));
      wVistos.push_back({i->FCodTerAtu, i->FCodTerAtu > 0 ? i->FCGCTerAtu : "", i->FCodTerAtu > 0 ? i->FIETerAtu : "",
                         i->FNomeTer, i->FSiglaUFTer, i->FAltCodTer});
    });
    w->Execute();
    ASSERT_EQ(wVistos.size(), 5u) << c.FNome;
    // Registered already: found by its file code through the registry; staged ones by theirs; a
    // repeated code keeps the participant of its first line; a code without 0150 stays unresolved.
    TTERCEIROMGR* t = w->FParticipanteDAO;
    ASSERT_TRUE(t->SearchKey("BDCGCTER", {Variant("44.555.666/0001-81")}));
    const int wNovo = t->FieldByName("BDCODTER").AsInteger();
    ASSERT_TRUE(t->SearchKey("BDCGCTER", {Variant("123.456.789-09")}));
    const int wPessoa = t->FieldByName("BDCODTER").AsInteger();
    EXPECT_GT(wNovo, 46);
    EXPECT_EQ(wVistos[0], (TParticipanteVisto{45, "11.222.333/0001-81", "111", "Fornecedor cadastrado", wUF, 1})) << c.FNome;
    EXPECT_EQ(wVistos[1], (TParticipanteVisto{wNovo, "44.555.666/0001-81", "222", "FORNECEDOR NOVO", wUF, 1})) << c.FNome;
    EXPECT_EQ(wVistos[2].FCodTer, wPessoa) << c.FNome;
    EXPECT_EQ(wVistos[2].FCGC, "123.456.789-09");
    EXPECT_EQ(wVistos[3], TParticipanteVisto{}) << c.FNome;
    // The NFC-e without a participant takes the default one, when the edit names it.
    EXPECT_EQ(wVistos[4], c.FModelo65 ? (TParticipanteVisto{46, "00.000.000/0001-91", "ISENTO", "Consumidor NFC-e", wUF, 1})
                                      : TParticipanteVisto{})
        << c.FNome;
    EXPECT_EQ(w->FParticipantesImportados.at("F2"), "44.555.666/0001-81");
    EXPECT_EQ(w->FParticipantesImportadosIE.at("F2"), "222");
    // By CPF/CNPJ (coupon lines): the registry, then the file's participants.
    w->SetParticipanteAtualCNPJ("11222333000181");
    EXPECT_EQ(w->FCodTerAtu, 45);
    w->SetParticipanteAtualCNPJ("12345678909");
    EXPECT_EQ(w->FCodTerAtu, wPessoa);
    w->SetParticipanteAtualCNPJ("123");
    EXPECT_EQ(w->FCodTerAtu, 0);

    // Products and units only for the company that writes product lines.
    TCADPRO_VINCMGR* p = w->FCadPro_VincDAO;
    TUnidadeMedidaMGR* u = w->FUnidadeMedidaDAO;
    if (c.FEmpresa == 1) {
      ASSERT_TRUE(p->SearchKey("BDCODSAIDA", {Variant("P1")})) << c.FNome;
      EXPECT_EQ(p->FieldByName("BDDESCPROD").AsString(), "PRODUTO UM");
      EXPECT_TRUE(p->SearchKey("BDCODSAIDA", {Variant("P2")}));
      EXPECT_EQ(w->FListaNCM.at("P1"), 22030000);
      EXPECT_EQ(w->FListaCodEx.at("P1"), 1);
      // Units in capitals, each once, described by the 0190 line; a product's own unit by its
      // abbreviation.
      std::map<std::string, std::string> wUnidades;
      for (u->First(); !u->Eof(); u->Next())
        if (u->GetRegistroInserido()) wUnidades[u->FieldByName("BDAPEUNIMED").AsString()] = u->FieldByName("BDDESCUNIMED").AsString();
      EXPECT_EQ(wUnidades, (std::map<std::string, std::string>{{"CX", "CAIXA"}, {"PC", "PC"}, {"UN", "UNIDADE"}}))
          << c.FNome;
    } else {
      EXPECT_EQ(p->RecordCount(), 0) << c.FNome;
      EXPECT_TRUE(w->FListaNCM.empty());
    }
    // Observations: staged in the session under new codes, in the file's order.
    const auto o = Con().ConsultaSQL("SELECT BDCODEXP, BDNOMEOBS, BDCODEMP, BDCODOBS FROM TMP_OKA_BASE_TOBSERVACAO_TEMP "
                                     "WHERE BDSESSAO = " +
                                     std::to_string(w->FObservacaoDAO->GetSessaoImp()) + " ORDER BY BDCODOBS");
    ASSERT_EQ(o.size(), 2u) << c.FNome;
    EXPECT_EQ(o[0][0].AsStringDef(), "OB1");
    EXPECT_EQ(o[1][1].AsStringDef(), "SEGUNDA OBSERVACAO");
    EXPECT_EQ(o[1][2].AsInteger(), c.FEmpresa);
    EXPECT_GT(o[1][3].AsInteger(), o[0][3].AsInteger());
    EXPECT_EQ(w->FCODOBS, o[1][3].AsInteger());
    // Nothing reaches the registries before the review.
    EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM TTERCEIRO").AsInteger(), 2);
    EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM TCADPRO_VINC").AsInteger(), 0);
    EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_BASE_TOBSERVACAO").AsInteger(), 0);
    ASSERT_EQ(FTelas.size(), 1u) << c.FNome;
    FTelas.clear();
    ConfereLivros();
  }
}

TEST_F(ImportacaoSpedGravadores, AFailedRunDropsTheObservationsItStaged) {
  std::vector<std::string> l = ArquivoCadastros("12345678000195");
  l.insert(l.begin() + 12, "|0460|OB3|TERCEIRA|");
  l.insert(l.end() - 2, "|C100|0|1|99999999|55|00|1|99||01032024|01032024|100,00|");
  auto w = Importador(1, Arquivo(l));
  TImportacaoSpedMGR* i = w.get();
  // The handler fails on the participant code it reads as a date.
  w->SetHandlerRegistro("C100", [i] { TImportacaoSpedMGR::GetDataFormatada(i->Campo(4)); });
  w->Execute();
  EXPECT_EQ(Linhas("TMP_OKA_BASE_TOBSERVACAO_TEMP", w->FObservacaoDAO->GetSessaoImp()), 0);
  EXPECT_EQ(w->FObservacaoDAO->RecordCount(), 0);
  EXPECT_TRUE(FTelas.empty());
}

// ---- Unattended completion -----------------------------------------------------------------------------

TEST_F(ImportacaoSpedGravadores, TheCompletionLinksEcfDocumentsToTheirParticipantsInItsOwnSessionOnly) {
  // Two runs side by side: each completion touches only the rows of its own readings' session.
  auto w = Importador(1);
  auto wOutra = Importador(4);
  w->CriaDAONodos();
  wOutra->CriaDAONodos();
  struct TDoc {
    int FOrdem;
    Variant FCodTer, FAltCodTer;
    Variant FEsperado;
  };
  const std::vector<TDoc> wDocs = {{1, Variant(5), Variant(7), Variant(7)},
                                   {2, Variant(), Variant(8), Variant(8)},
                                   {3, Variant(5), Variant(), Variant(5)},
                                   {4, Variant(9), Variant(9), Variant(9)}};
  for (TImportacaoSpedMGR* i : {w.get(), wOutra.get()}) {
    TOKA_EMP_TREDZMGR* z = i->FOKA_EMP_TREDZDAO;
    z->Append();
    z->FN("BDCODEMP").SetAsInteger(i->GetCodEmp());
    z->FN("BDCHAVE").SetAsInteger(1);
    z->SetSESSAO(z->GetSessaoImp());
    z->Post();
    TOKA_EMP_TDOCECFMGR* d = z->GetDAODocECF();
    for (const TDoc& c : wDocs) {
      d->Append();
      d->FN("BDCODEMP").SetAsInteger(i->GetCodEmp());
      d->FN("BDCHAVE").SetAsInteger(1);
      d->FN("BDORDEMDOCECF").SetAsInteger(c.FOrdem);
      d->FN("BDCODTER").SetAsVariant(c.FCodTer);
      d->FN("BDALTCODTER").SetAsVariant(c.FAltCodTer);
      d->SetSESSAO(d->GetSessaoImp());
      d->Post();
    }
    // The reading's flush takes its documents along.
    i->CheckWriteReducaoZ(true);
    EXPECT_EQ(Linhas("TMP_OKA_EMP_TREDZ_TEMP", z->GetSessaoImp()), 1);
    EXPECT_EQ(Linhas("TMP_OKA_EMP_TDOCECF_TEMP", z->GetSessaoImp()), 4);
    EXPECT_EQ(d->RecordCount(), 0);
  }
  w->CarregaRegistrosDaosHugeFile();
  for (TImportacaoSpedMGR* i : {w.get(), wOutra.get()}) {
    const auto l = Con().ConsultaSQL("SELECT BDORDEMDOCECF, BDCODTER FROM TMP_OKA_EMP_TDOCECF_TEMP WHERE BDSESSAO = " +
                                     std::to_string(i->FOKA_EMP_TREDZDAO->GetSessaoImp()) + " ORDER BY BDORDEMDOCECF");
    ASSERT_EQ(l.size(), wDocs.size());
    for (size_t k = 0; k < l.size(); ++k) {
      const Variant wEsperado = i == w.get() ? wDocs[k].FEsperado : wDocs[k].FCodTer;
      EXPECT_EQ(l[k][1].IsNull(), wEsperado.IsNull()) << i->GetCodEmp() << " " << k;
      if (!wEsperado.IsNull()) { EXPECT_EQ(l[k][1].AsInteger(), wEsperado.AsInteger()) << i->GetCodEmp() << " " << k; }
    }
  }
  // A failed run of the other company drops its reading with its documents.
  wOutra->DescartaSessao();
  EXPECT_EQ(Linhas("TMP_OKA_EMP_TREDZ_TEMP", wOutra->FOKA_EMP_TREDZDAO->GetSessaoImp()), 0);
  EXPECT_EQ(Linhas("TMP_OKA_EMP_TDOCECF_TEMP", wOutra->FOKA_EMP_TREDZDAO->GetSessaoImp()), 0);
  EXPECT_EQ(Linhas("TMP_OKA_EMP_TDOCECF_TEMP", w->FOKA_EMP_TREDZDAO->GetSessaoImp()), 4);
  ConfereLivros();
}

TEST_F(ImportacaoSpedGravadores, TheCompletionFreesTheTanksUsedOnceOfTheRunCompany) {
  auto w = Importador(1);
  w->CriaDAONodos();
  TDAOFactory* t = w->FOKA_EMP_TCADTANQUEDAO;
  struct TTanque {
    int FEmp, FNumero, FUsado;
    bool FLivre;
  };
  const std::vector<TTanque> wTanques = {{1, 2, 1, true}, {1, 1, 2, false}, {4, 3, 1, false}, {1, 4, 1, true}};
  for (const TTanque& c : wTanques) {
    t->Append();
    t->FN("BDCODEMP").SetAsInteger(c.FEmp);
    t->FN("BDNUMERO").SetAsInteger(c.FNumero);
    t->FN("BDQTDUSADO").SetAsInteger(c.FUsado);
    t->FN("BDDTFIMUSO").SetAsDateTime(EncodeDate(2024, 3, 31));
    t->Post();
  }
  w->CarregaRegistrosDaosHugeFile();
  std::map<std::pair<int, int>, bool> wLivres;
  for (t->First(); !t->Eof(); t->Next())
    wLivres[{t->FN("BDCODEMP").AsInteger(), t->FN("BDNUMERO").AsInteger()}] = t->FN("BDDTFIMUSO").IsNull();
  for (const TTanque& c : wTanques) EXPECT_EQ((wLivres[{c.FEmp, c.FNumero}]), c.FLivre) << c.FEmp << "-" << c.FNumero;
  EXPECT_EQ(t->GetIndexFieldNamesProperty(), "");
}

// ---- Document headers ---------------------------------------------------------------------------------------

// What the test's C100 handler saw after writing a header.
struct TCabecalhoVisto {
  int FIndOper = -1, FChave = 0, FChaveItem = 0, FChaveProduto = 0, FCodTer = 0;
};

TEST_F(ImportacaoSpedGravadores, DocumentHeadersAreWrittenByTheirSideAndKeepTheirKeys) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (45, 'Fornecedor cadastrado', "
      "'11.222.333/0001-81', '111', 3550308)");
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (46, 'Notas canceladas', "
      "'00.000.000/0001-91', 'ISENTO', 3550308)");
  for (const auto& [wEmpresa, wCNPJ] : std::vector<std::pair<int, std::string>>{{1, "12345678000195"},
                                                                                {1, "12345678000195"},
                                                                                {4, "98765432000198"}}) {
    const std::vector<std::string> wLinhas = {
        Abertura(wCNPJ), "|0001|0|", "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
        "|0990|3|", "|C001|0|",
        "|C100|0|1|F1|55|00|1|10||05032024|06032024|100,00|",
        "|C190|000|5102|18,00|60,00|60,00|10,80|", "|C190|000|5102|12,00|15,50|15,50|1,86|",
        "|C190|000|6102|12,00|24,50|24,50|2,94|",
        "|C100|1|0|F1|55|00|1|20||07032024|07032024|50,00|", "|C190|000|5102|18,00|50,00|50,00|9,00|",
        // A cancelled exit without participant.
        "|C100|1|0||55|02|1|21||08032024|08032024|0|",
        "|C100|0|1|F1|55|00|1|11||09032024|10032024|30,00|", "|C190|000|1102|18,00|30,00|30,00|5,40|",
        "|C990|11|", "|9999|15|"};
    auto w = Importador(wEmpresa, Arquivo(wLinhas));
    TEdit_Codigo_Search_KVT wCanceladas(nullptr);
    wCanceladas.SetText("46");
    w->SetEditCodTerNotasCanc(&wCanceladas);
    TImportacaoSpedMGR* i = w.get();
    std::vector<TCabecalhoVisto> wVistos;
    w->SetHandlerRegistro("C100", [i, &wVistos] {
      // Filled as the document handler fills it.
      TLancamentoEntSaiFields* r = i->FLancamentoEntSaiFields;
      r->LimpaLancamentoEntSaiFields();
      r->FIndOper = std::stoi(i->Campo(2));
      i->SetParticipanteAtual(i->Campo(4), i->Campo(5));
      r->FCodTer = i->FCodTerAtu > 0 ? i->FCodTerAtu : -1;
      r->FAltCodTer = i->FAltCodTer;
      if (i->FCodTerAtu > 0) r->FCGCTer = i->FCGCTerAtu;
      r->FNomeTer = i->FNomeTer;
      r->FModelo = i->Campo(5);
      r->FCodSitNF = std::stoi(i->Campo(6));
      r->FSerie = i->Campo(7);
      r->FNumDocIni = std::stoi(i->Campo(8));
      r->FDataEmissao = TImportacaoSpedMGR::GetDataFormatada(i->Campo(10));
      r->FDataEntSai = TImportacaoSpedMGR::GetDataFormatada(i->Campo(11));
      r->FVALORNOTA = TImportacaoSpedMGR::GetValorCurr(i->Campo(12));
      i->SetDadosLancamento(false);
      wVistos.push_back({r->FIndOper, r->FChave, i->FLancamentoItemEntSaiFields->FChave,
                         i->FLancamentoProdutosFields->FChave, r->FCodTer});
    });
    w->SetHandlerRegistro("C190", [i] { i->SetTotalizadorCFOP(); });
    w->Execute();
    ASSERT_EQ(wVistos.size(), 4u) << wEmpresa;
    std::set<int> wEntradas, wSaidas;
    for (const TCabecalhoVisto& v : wVistos) {
      EXPECT_GT(v.FChave, 0);
      EXPECT_EQ(v.FChaveItem, v.FChave);
      EXPECT_EQ(v.FChaveProduto, v.FChave);
      (v.FIndOper == 0 ? wEntradas : wSaidas).insert(v.FChave);
      EXPECT_EQ(w->FIndOpUltNota, wVistos.back().FIndOper);
    }
    EXPECT_EQ(wEntradas.size(), 2u);
    EXPECT_EQ(wSaidas.size(), 2u);
    // Entries are staged in their session for the review, under the keys the records kept (the
    // manager holds none of them once the pass has flushed).
    TDAOFactory* e = w->FLancamentoEntradaDAO;
    EXPECT_EQ(e->RecordCount(), 0) << wEmpresa;
    // (staged entries, as staged exits, carry their participant's document and are linked by it).
    const auto le = Con().ConsultaSQL("SELECT BDCHAVE, BDCNPJ FROM TMP_OKA_EMP_TMOVENT_TEMP WHERE BDSESSAO = " +
                                      std::to_string(e->GetSessaoImp()) + " AND BDCODEMP = " +
                                      std::to_string(wEmpresa) + " ORDER BY BDCHAVE");
    std::set<int> wEncenadas;
    for (const auto& r : le) {
      wEncenadas.insert(r[0].AsInteger());
      EXPECT_EQ(r[1].AsStringDef(), "11.222.333/0001-81");
    }
    EXPECT_EQ(le.size(), 2u) << wEmpresa;
    EXPECT_EQ(wEncenadas, wEntradas) << wEmpresa;
    // Exits are in their session; the cancelled one without participant got the default one.
    TDAOFactory* s = w->FLancamentoSaidaDAO;
    // (staged exits carry their participant's document and are linked by it).
    // Before the review they took keys reserved by the server in place of the writer's provisional
    // ones, so they are found by number.
    const auto l = Con().ConsultaSQL("SELECT BDNUMDOCINI, BDCNPJ, BDALTCODTER, BDCHAVE FROM TMP_OKA_EMP_TMOVSAI_TEMP "
                                     "WHERE BDSESSAO = " +
                                     std::to_string(s->GetSessaoImp()) + " ORDER BY BDCHAVE");
    ASSERT_EQ(l.size(), 2u) << wEmpresa;
    std::map<std::string, std::string> wDocSaida;
    for (const auto& r : l) {
      wDocSaida[Trim(r[0].AsStringDef())] = r[1].AsStringDef();
      EXPECT_EQ(r[2].AsInteger(), 1);
      EXPECT_GT(r[3].AsInteger(), 0);
    }
    EXPECT_NE(l[0][3].AsInteger(), l[1][3].AsInteger());
    EXPECT_EQ(wDocSaida["20"], "11.222.333/0001-81");
    EXPECT_EQ(wDocSaida["21"], "00.000.000/0001-91");
    // The C190 values per nature of the last document of each side (a document's first C190 lets
    // the previous document's totals go: they are asked about while its own lines are read only).
    auto wTotal = [](TLancamentoPadraoMGR* m, const std::string& k) {
      TStringList* L = m->GetTotalizadorCFOP();
      const int i = L ? L->IndexOf(k) : -1;
      return i < 0 ? Currency(-1) : dynamic_cast<TItemTotCFOP*>(L->Objects(i))->FTotal;
    };
    const std::string E1 = std::to_string(wEmpresa) + ";" + std::to_string(wVistos[0].FChave) + ";";
    const std::string E2 = std::to_string(wEmpresa) + ";" + std::to_string(wVistos[3].FChave) + ";";
    const std::string S1 = std::to_string(wEmpresa) + ";" + std::to_string(wVistos[1].FChave) + ";";
    EXPECT_EQ(wTotal(w->FLancamentoEntradaDAO, E1 + "5102000"), Currency(-1));
    EXPECT_EQ(wTotal(w->FLancamentoEntradaDAO, E1 + "6102000"), Currency(-1));
    EXPECT_EQ(wTotal(w->FLancamentoEntradaDAO, E2 + "1102000"), TImportacaoSpedMGR::GetValorCurr("30,00"));
    EXPECT_EQ(w->FLancamentoEntradaDAO->GetTotalizadorCFOP()->Count(), 1);
    EXPECT_EQ(wTotal(w->FLancamentoSaidaDAO, S1 + "5102000"), TImportacaoSpedMGR::GetValorCurr("50,00"));
    // An exit's total is not the entry's, even under the same key.
    EXPECT_EQ(wTotal(w->FLancamentoEntradaDAO, S1 + "5102000"), Currency(-1));
    ASSERT_EQ(FTelas.size(), 1u);
    FTelas.clear();
    ConfereLivros();
  }
}

// ---- Codes of the file in other registers ---------------------------------------------------------------

TEST_F(ImportacaoSpedGravadores, ParticipantsAndObservationsOfTheFileAsOtherRegistersTakeThem) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (45, 'Fornecedor cadastrado', "
      "'11.222.333/0001-81', '111', 3550308)");
  for (bool wImporta : {true, false}) {
    auto w = Importador(1, Arquivo(ArquivoCadastros("12345678000195")),
                        wImporta ? std::vector<std::string>{} : std::vector<std::string>{"FEditCkParticipantes",
                                                                                          "FEditCkObservacoes"});
    w->SetHandlerRegistro("C100", [] {});
    w->Execute();
    // Stored: 0; staged by this run: 1 (as given or as the registry keeps it); unknown: 0.
    struct TCaso {
      const char* FCNPJ;
      int FAlt;
    };
    for (const TCaso& c : std::vector<TCaso>{{"11.222.333/0001-81", 0},
                                             {"11222333000181", 0},
                                             {"44555666000181", 1},
                                             {"44.555.666/0001-81", 1},
                                             {"99999999000191", 0}})
      EXPECT_EQ(w->GetAltCodTer(c.FCNPJ), wImporta ? c.FAlt : 0) << c.FCNPJ;
    // Into an ECF document of the run's readings.
    TOKA_EMP_TDOCECFMGR* d = w->FOKA_EMP_TREDZDAO->GetDAODocECF();
    for (const auto& [wDoc, wStaged] : std::vector<std::pair<std::string, bool>>{{"44555666000181", true},
                                                                                 {"11.222.333/0001-81", false}}) {
      d->Append();
      w->SetCodigoTerceiro(d, wDoc, "BDCNPJTER", "", "BDALTCODTER", "BDCODTER");
      EXPECT_EQ(d->FN("BDALTCODTER").AsInteger(), wStaged ? 1 : 0) << wDoc;
      EXPECT_EQ(d->FN("BDCODTER").AsInteger() == 45, !wStaged) << wDoc;
      EXPECT_EQ(d->FN("BDNOMETER").AsString(), wStaged ? "FORNECEDOR NOVO" : "Fornecedor cadastrado") << wDoc;
      EXPECT_EQ(d->FN("BDCNPJTER").AsString(), wStaged ? "44.555.666/0001-81" : "11.222.333/0001-81");
      d->Cancel();
    }
    // The observations of the file by their code, only when observations are imported.
    int wCodigo = -7, wAlt = -7;
    std::string wTexto = "antes";
    EXPECT_EQ(w->SetCodigoObservacao(wCodigo, wAlt, " OB2 ", wTexto), wImporta);
    if (wImporta) {
      EXPECT_EQ(wCodigo, w->FCODOBS);
      EXPECT_EQ(wAlt, 0);
      EXPECT_EQ(wTexto, "SEGUNDA OBSERVACAO");
    } else {
      EXPECT_EQ(wCodigo, -7);
      EXPECT_EQ(wTexto, "antes");
    }
    EXPECT_FALSE(w->SetCodigoObservacao(wCodigo, wAlt, "OB9", wTexto));
    FTelas.clear();
  }
}

TEST_F(ImportacaoSpedGravadores, BlockKManagersBelongToTheSessionAndTheCompletionTiesTheirDetails) {
  for (int wEmpresa : {1, 4}) {
    auto w = Importador(wEmpresa);
    w->CriaDAONodos();
    const std::vector<TDAOFactory*> wTodos = [&] {
      std::vector<TDAOFactory*> l = w->GetGerenciadoresBlocoK();
      for (TDAOFactory* d : w->GetDetalhesBlocoK()) l.push_back(d);
      return l;
    }();
    for (TDAOFactory* d : wTodos) {
      ASSERT_NE(d, nullptr);
      if (d->GetHugeFileForTpIntegracao()) {
        EXPECT_EQ(std::count(w->FListaSessao.begin(), w->FListaSessao.end(), d), 1) << d->GetTableName();
      }
    }
    w->CarregaRegistrosDaosHugeFile();
    const auto k = w->GetGerenciadoresBlocoK();
    const auto f = w->GetDetalhesBlocoK();
    // K215 under K210, K265 under K260, K275 under K270.
    for (const auto& [wPai, wFilho] : std::vector<std::pair<TDAOFactory*, TDAOFactory*>>{{k[1], f[0]}, {k[4], f[2]}, {k[5], f[3]}})
      EXPECT_EQ(std::count(wPai->GetAggregates().begin(), wPai->GetAggregates().end(), wFilho), 1)
          << wPai->GetTableName();
    // A second pass makes them anew.
    w->CriaDAONodos();
    EXPECT_EQ(w->GetGerenciadoresBlocoK().size(), 7u);
  }
  ConfereLivros();
}

TEST_F(ImportacaoSpedGravadores, ASegregationRunKeepsTheFilesParticipantWhenTheRegistryHasNone) {
  for (bool wSegregacao : {true, false}) {
    const std::vector<std::string> wLinhas = {Abertura("12345678000195"), "|0001|0|",
                                              "|0150|123|SEM DOCUMENTO|1058||||3550308||RUA A|1||CENTRO|", "|0990|3|",
                                              "|C001|0|", "|C100|0|1|123|55|00|1|10||05032024|06032024|100,00|",
                                              "|C990|3|", "|9999|8|"};
    auto w = Importador(1, Arquivo(wLinhas));
    // Run for the host's CFOP segregation screen.
    teste::TfrConsultaSegregacaoCFOP wTela(nullptr);
    if (wSegregacao) w->SetDonoExecucao(&wTela);
    TImportacaoSpedMGR* i = w.get();
    TParticipanteVisto wVisto;
    w->SetHandlerRegistro("C100", [i, &wVisto] {
      i->SetParticipanteAtual(i->Campo(4), i->Campo(5));
      wVisto = {i->FCodTerAtu, "", "", i->FNomeTer, "", i->FAltCodTer};
      wVisto.FUF = std::to_string(i->FCodCidTer);
    });
    w->Execute();
    EXPECT_EQ(wVisto, wSegregacao ? (TParticipanteVisto{123, "", "", "SEM DOCUMENTO", "3550308", 0})
                                  : (TParticipanteVisto{0, "", "", "", "0", 0}));
    FTelas.clear();
  }
}

}  // namespace ImportacaoSpedGravadoresTest_
