// Entry header manager base: existing-document searches over staged rows, the SPED document key,
// the check of a header row, the lock range of a checking run, company data, the participants'
// state in staged entries and the debugging log.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/ConfLancRepetidos.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "entries/sped/uOKA_EMP_TMOVENTGRF.h"
#include "import/cte/uImportacaoMovEntSaiWebMGR.h"
#include "import/cte/uXMLImportCTe.h"
#include "import/nfe/uXMLImportNFe.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Importacao_Empresa_DataIniFim_MGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/uEditData.h"
#include "support/BancoTeste.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace {

class Cabecalho : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SQL(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  int64_t Valor(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsInt64Def(); }

  void Regras(const std::string& prColunas, const std::string& prValores) {
    SQL("INSERT INTO OKA_BASE_TCONFLANCREPETIDOS (BDCODIGO" + prColunas + ") VALUES (1" + prValores + ")");
  }

  // A stored incoming entry with one item of the nature.
  void EntradaGravada(int prChave, int prCodTer, const std::string& prNumero, const std::string& prNatureza,
                      const std::string& prChaveNFE = "") {
    SQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDCODTER, BDESPECIE, BDSERIE, BDNUMDOCINI, BDMODELO, "
        "BDDATAENTRADAENT, BDCHAVENFE) VALUES (1, " + std::to_string(prChave) + ", " + std::to_string(prCodTer) +
        ", 'NFE', '1', '" + prNumero + "', 55, '2024-03-06', " + (prChaveNFE.empty() ? "NULL" : "'" + prChaveNFE + "'") +
        ")");
    SQL("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) VALUES (1, " + std::to_string(prChave) +
        ", 1, '" + prNatureza + "')");
  }

  // A staged incoming entry (import mode, rows in memory) equal in header to EntradaGravada.
  void EntradaImportada(TLancamentoEntradaMGR& H, int prChave, int prCodTer, const std::string& prNumero) {
    H.Append();
    H.SetCODEMP(1);
    H.SetCHAVE(prChave);
    H.SetCODTER(prCodTer);
    H.SetESPECIE("nfe");
    H.SetSERIE("1");
    H.SetNUMDOCINI(Variant(prNumero));
    H.SetMODELO(55);
    H.SetDATAENTRADAENT(EncodeDate(2024, 3, 6));
    H.Post();
  }

  void ItemImportado(TLancamentoEntradaMGR& H, TDAOFactory& I, int prChave, const std::string& prNatureza) {
    ASSERT_TRUE(H.SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(prChave)}));
    I.Append();
    I.FieldByName("BDORDEM").SetAsInteger(1);
    I.FieldByName("BDCODNAT").SetAsString(prNatureza);
    I.Post();
  }

  TLancamentoEntradaMGR* Entradas() {
    auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true);
    H->SetDAOConfLancRepetidos(TConfLancRepetidosMGR::CreateMgr(FDono.get(), false));
    return H;
  }

  TDAOFactory* ItensDe(TDAOFactory* prPai, const std::string& prTabela) {
    auto* I = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbItens", prTabela, 0, tpIntegracao, "");
    prPai->AddAggregateDAO(I);
    return I;
  }
};

// ---- existing-document searches ---------------------------------------------------------------

TEST_F(Cabecalho, WithAllSixIncomingRulesOnTheHeaderAloneDecides) {
  Regras(", BDCHAVENFENT", ", 'TRUE'");
  EntradaGravada(10, 45, "123", "5102000");
  auto* H = Entradas();
  auto* I = ItensDe(H, "OKA_EMP_TMOVENTITENS");
  EntradaImportada(*H, 1001, 45, "123");
  EntradaImportada(*H, 1002, 45, "999");
  ItemImportado(*H, *I, 1001, "1102000");  // another nature than the stored item's

  auto* N = TLancamentoEntradaMGR::CreateMgr(FDono.get(), false);
  EXPECT_TRUE(N->FindEntrada(H, I, 1001));
  EXPECT_FALSE(N->FindEntrada(H, I, 1002));
  // The staged rows are left as they were: the item still hangs on its entry.
  ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(1001)}));
  EXPECT_EQ(I->RecordCount(), 1);
}

TEST_F(Cabecalho, WithTheNatureRuleOffAnEntryWithoutStagedItemsIsNeverFound) {
  Regras(", BDNATOPENT", ", 'FALSE'");
  EntradaGravada(10, 45, "123", "5102000");
  EntradaGravada(11, 45, "124", "5102000");
  auto* H = Entradas();
  auto* I = ItensDe(H, "OKA_EMP_TMOVENTITENS");
  EntradaImportada(*H, 1001, 45, "123");  // equal to 10, no items
  EntradaImportada(*H, 1002, 45, "124");  // equal to 11, one item of another nature
  ItemImportado(*H, *I, 1002, "1949000");

  auto* N = TLancamentoEntradaMGR::CreateMgr(FDono.get(), false);
  EXPECT_FALSE(N->FindEntrada(H, I, 1001));
  EXPECT_TRUE(N->FindEntrada(H, I, 1002));
}

TEST_F(Cabecalho, TheConfigurableSearchComparesTheNatureOfTheItemsWhenItsRuleIsOn) {
  // Access-key rule off (its default): the composed comparison, nature included.
  EntradaGravada(10, 45, "123", "5102000");
  EntradaGravada(11, 45, "124", "5102000");
  auto* H = Entradas();
  auto* I = ItensDe(H, "OKA_EMP_TMOVENTITENS");
  EntradaImportada(*H, 1001, 45, "123");
  EntradaImportada(*H, 1002, 45, "124");
  EntradaImportada(*H, 1003, 77, "124");  // other supplier
  ItemImportado(*H, *I, 1001, "5102000");
  ItemImportado(*H, *I, 1002, "1949000");
  ItemImportado(*H, *I, 1003, "5102000");

  auto* N = TLancamentoEntradaMGR::CreateMgr(FDono.get(), false);
  EXPECT_TRUE(N->FindEntrada(H, I, 1001));
  EXPECT_FALSE(N->FindEntrada(H, I, 1002));
  EXPECT_FALSE(N->FindEntrada(H, I, 1003));
}

TEST_F(Cabecalho, TheSearchRunsOnceAndAnswersLaterRowsFromMemory) {
  Regras(", BDCHAVENFENT", ", 'TRUE'");
  EntradaGravada(10, 45, "123", "5102000");
  auto* H = Entradas();
  auto* I = ItensDe(H, "OKA_EMP_TMOVENTITENS");
  EntradaImportada(*H, 1001, 45, "123");
  EntradaImportada(*H, 1002, 45, "555");

  auto* N = TLancamentoEntradaMGR::CreateMgr(FDono.get(), false);
  EXPECT_TRUE(N->FindEntrada(H, I, 1001));
  // Stored data changes after the first call do not reach the answers of this run.
  SQL("DELETE FROM OKA_EMP_TMOVENTITENS");
  SQL("DELETE FROM OKA_EMP_TMOVENT");
  EntradaGravada(20, 45, "555", "5102000");
  EXPECT_TRUE(N->FindEntrada(H, I, 1001));
  EXPECT_FALSE(N->FindEntrada(H, I, 1002));
  // A new run (a fresh manager) sees the stored data of now.
  auto* N2 = TLancamentoEntradaMGR::CreateMgr(FDono.get(), false);
  EXPECT_FALSE(N2->FindEntrada(H, I, 1001));
  EXPECT_TRUE(N2->FindEntrada(H, I, 1002));
}

class CabecalhoSaidas : public Cabecalho {
protected:
  void SaidaGravada(int prChave, int prCodTer, const std::string& prData) {
    SQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDCODTER, BDESPECIE, BDSERIE, BDNUMDOCINI, BDNUMDOCFIM, "
        "BDMODELO, BDDATAEMISSAO) VALUES (1, " + std::to_string(prChave) + ", " + std::to_string(prCodTer) +
        ", 'NFE', '1', '500', '500', 55, '" + prData + "')");
    SQL("INSERT INTO OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) VALUES (1, " +
        std::to_string(prChave) + ", 1, '5102000')");
  }
  void SaidaImportada(TLancamentoSaidaMGR& H, int prChave, int prCodTer, TDateTime prData) {
    H.Append();
    H.SetCODEMP(1);
    H.SetCHAVE(prChave);
    H.SetCODTER(prCodTer);
    H.SetESPECIE("NFE");
    H.SetSERIE("1");
    H.SetNUMDOCINI(Variant("500"));
    H.SetNUMDOCFIM(Variant("500"));
    H.SetMODELO(55);
    H.SetDATAEMISSAO(prData);
    H.Post();
  }
  TLancamentoSaidaMGR* SaidasImportadas() {
    auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true, true);
    H->SetDAOConfLancRepetidos(TConfLancRepetidosMGR::CreateMgr(FDono.get(), false));
    return H;
  }
};

TEST_F(CabecalhoSaidas, TheNormalSearchOfExitsDoesNotCompareTheParticipant) {
  Regras(", BDCHAVENFSAI", ", 'TRUE'");
  SaidaGravada(20, 45, "2024-03-05");
  auto* H = SaidasImportadas();
  auto* I = ItensDe(H, "OKA_EMP_TMOVSAIITENS");
  SaidaImportada(*H, 2001, 77, EncodeDate(2024, 3, 5));
  SaidaImportada(*H, 2002, 45, EncodeDate(2024, 3, 6));

  auto* N = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false);
  EXPECT_TRUE(N->FindSaida(H, I, 2001));
  EXPECT_FALSE(N->FindSaida(H, I, 2002));
}

TEST_F(CabecalhoSaidas, WithTheNatureRuleOffAnExitWithoutStagedItemsIsNeverFound) {
  Regras(", BDNATOPSAI", ", 'FALSE'");
  SaidaGravada(20, 45, "2024-03-05");
  auto* H = SaidasImportadas();
  auto* I = ItensDe(H, "OKA_EMP_TMOVSAIITENS");
  SaidaImportada(*H, 2001, 45, EncodeDate(2024, 3, 5));
  SaidaImportada(*H, 2002, 45, EncodeDate(2024, 3, 5));
  ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(2002)}));
  I->Append();
  I->FieldByName("BDORDEM").SetAsInteger(1);
  I->FieldByName("BDCODNAT").SetAsString("6949000");
  I->Post();

  auto* N = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false);
  EXPECT_FALSE(N->FindSaida(H, I, 2001));
  EXPECT_TRUE(N->FindSaida(H, I, 2002));
}

TEST_F(Cabecalho, OtherDocumentsMatchOnDateNumberParticipantAndBothSituations) {
  SQL("INSERT INTO OKA_EMP_TMOVDEMAISDOC_F100 (BDCODEMP, BDCHAVE, BDCODTER, BDDT_OPER, BDNUMDOC, BDCODCSTPIS, "
      "BDCODCSTCOF) VALUES (1, 30, 45, '2024-03-10', '77', 50, 50)");
  auto* H = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), true, true);
  struct Caso {
    int Chave;
    int CstPis;
    const char* Numero;
    bool Existe;
  };
  const std::vector<Caso> wCasos = {{3001, 50, "77", true}, {3002, 70, "77", false}, {3003, 50, "78", false}};
  for (const auto& c : wCasos) {
    H->Append();
    H->SetCODEMP(1);
    H->SetCHAVE(c.Chave);
    H->FieldByName("BDCODTER").SetAsInteger(45);
    H->FieldByName("BDDT_OPER").SetAsDateTime(EncodeDate(2024, 3, 10));
    H->FieldByName("BDNUMDOC").SetAsString(c.Numero);
    H->FieldByName("BDCODCSTPIS").SetAsInteger(c.CstPis);
    H->FieldByName("BDCODCSTCOF").SetAsInteger(50);
    H->Post();
  }
  auto* N = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), false);
  for (const auto& c : wCasos) EXPECT_EQ(N->FindDemaisDocumentos(H, c.Chave), c.Existe) << c.Chave;
}

// ---- SPED document key --------------------------------------------------------------------------

TEST_F(Cabecalho, SpedKeyByKindAccessKeyAndImportMode) {
  auto* E = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true);
  auto* S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true, true);
  auto* V = TLancamentoServicoMGR::CreateMgr(FDono.get(), true, true);
  auto wPreenche = [](TLancamentoPadraoMGR& m, const std::string& prChaveNFE) {
    m.Append();
    m.SetCODEMP(1);
    m.SetCHAVE(1);
    m.FieldByName("BDMODELO").SetAsInteger(55);
    m.SetSERIE("2");
    m.SetNUMDOCINI(Variant("321"));
    m.SetDATAEMISSAO(EncodeDate(2024, 3, 5));
    m.SetCHAVENFE(prChaveNFE);
    m.Post();
  };
  wPreenche(*E, "");
  wPreenche(*S, "35240312345678000190550010000012341000012345");
  wPreenche(*V, "");

  EXPECT_EQ(E->GetChaveSped(), "");  // outside a SPED-file import
  E->FIsSpedFile = S->FIsSpedFile = V->FIsSpedFile = true;
  EXPECT_EQ(E->GetChaveSped(), "NOTA=#ENT#55#2#321#05032024#");
  EXPECT_EQ(S->GetChaveSped(), "DFE=35240312345678000190550010000012341000012345");
  EXPECT_EQ(V->GetChaveSped(), "");
}

// ---- check of a header row -----------------------------------------------------------------------

class CabecalhoVerificacao : public Cabecalho {
protected:
  void SetUp() override {
    DefineUsuarioSessao(7, "Maria");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (3550308, 'São Paulo', 26)");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (4205407, 'Florianópolis', 24)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Fornecedor', "
        "'12.345.678/0001-90', 4205407)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (1, 'Empresa', 3550308)");
  }
  void TearDown() override { DefineUsuarioSessao(0, ""); }

  TLancamentoEntradaMGR* Linha(int prCodTer, const std::string& prEspecie) {
    auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true);
    H->Append();
    H->SetCODEMP(1);
    H->SetCHAVE(10);
    H->SetCODTER(prCodTer);
    H->SetESPECIE(prEspecie);
    H->SetDATAENTRADAENT(EncodeDate(2024, 3, 10));
    H->SetNUMDOCINI(Variant("1"));  // the goods checks of the numbers stay quiet
    H->SetNUMDOCFIM(Variant("1"));
    H->Post();
    H->SetDtLanc(EncodeDate(2024, 3, 10));
    return H;
  }
  std::vector<std::string> Mensagens(const TInconsistencias_KVT& L) {
    std::vector<std::string> w;
    for (const auto& i : L.Itens()) w.push_back(i.FMensagem);
    return w;
  }
};

TEST_F(CabecalhoVerificacao, ACleanRowGivesNothingAndTakesTheStatesOfParticipantAndCompany) {
  auto* H = Linha(45, "NFE");
  H->SetDAONotasExistentes(Variant(1), "");
  TInconsistencias_KVT L(nullptr);
  H->GetInconsistenciaRegistroDAO(&L);
  EXPECT_EQ(L.Count(), 0);
  EXPECT_FALSE(H->GetLancBloqExistente());
  EXPECT_EQ(H->GetCODUFTer(), 24);
  EXPECT_EQ(H->GetCODUFEmp(), 26);
}

TEST_F(CabecalhoVerificacao, ALockedPeriodWarnsWithTheUsersName) {
  SQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
      "VALUES (1, 1, 3, 'frLancamentoEntrada', '2024-03-01', '2024-03-31')");
  auto* H = Linha(45, "NFE");
  TInconsistencias_KVT L(nullptr);
  L.Add_Atencao("anterior");
  H->GetInconsistenciaRegistroDAO(&L);
  ASSERT_EQ(L.Count(), 2);
  EXPECT_EQ(H->GetQtdRegInconsDAOAtu(), 1);
  EXPECT_EQ(L.Items(1).FMensagem,
            "Lançamentos de entrada - chave '10': Maria, você não tem permissão para gerar ou excluir nesse período, "
            "verifique os bloqueios de lançamentos e encerramentos de exercício.");
  EXPECT_EQ(L.Items(1).FListaPK.Texto(), "BDCODEMP=1;BDCHAVE=10");
  EXPECT_EQ(L.Items(1).FChaveDocumento, "");
  EXPECT_TRUE(H->GetLancBloqExistente());
}

TEST_F(CabecalhoVerificacao, AnUnknownParticipantAndAnEmptySpeciesAreReportedWithTheSpedKey) {
  auto* H = Linha(99, " ");
  H->FIsSpedFile = true;
  TInconsistencias_KVT L(nullptr);
  H->GetInconsistenciaRegistroDAO(&L);
  EXPECT_EQ(Mensagens(L), (std::vector<std::string>{
                              "Lançamento - chave '10': participante não existente na base ou inconsistente!",
                              "Lançamento - chave '10': espécie não informado."}));
  EXPECT_EQ(L.Items(0).FChaveDocumento, "NOTA=#ENT###1##");
  EXPECT_EQ(H->GetCODUFTer(), 0);
}

TEST_F(CabecalhoVerificacao, OtherDocumentsAreNotCheckedForSpecies) {
  auto* H = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), true, true);
  H->Append();
  H->SetCODEMP(1);
  H->SetCHAVE(5);
  H->Post();
  TInconsistencias_KVT L(nullptr);
  H->GetInconsistenciaRegistroDAO(&L);
  // The register's own rules report the empty row; none of the messages is about the species.
  for (const auto& i : L.Itens()) EXPECT_EQ(i.FMensagem.find("espécie"), std::string::npos) << i.FMensagem;
}

TEST_F(CabecalhoVerificacao, ServiceManagerLoadsEveryCompanyWhenNoneIsGiven) {
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (2, 'Outra')");
  auto* V = TLancamentoServicoMGR::CreateMgr(FDono.get(), true, true);
  V->SetDAONotasExistentes(Variant(), "");
  EXPECT_EQ(V->GetDaoEmpresas()->RecordCount(), 2);
  EXPECT_GE(V->GetDaoCidades()->RecordCount(), 2);
}

// ---- lock range of a checking run ---------------------------------------------------------------

TEST_F(Cabecalho, TheLockRangeFollowsWhoOwnsTheManager) {
  const TDateTime d1 = EncodeDate(2024, 1, 1), d2 = EncodeDate(2024, 1, 31);  // manager's dates
  const TDateTime o1 = EncodeDate(2024, 2, 1), o2 = EncodeDate(2024, 2, 29);  // owner's dates
  enum Dono { dData, dNFe, dWeb, dCTe, dOutro };
  struct Caso {
    const char* Nome;
    Dono Tipo;
    bool Pulvo;
    bool ComDatas;
    TDateTime Ini, Fim;
    bool Final;
  };
  const std::vector<Caso> wCasos = {
      {"1 importador de período, captura", dData, true, true, d1, o2, false},
      {"2 importador de período, sem datas", dData, false, false, o1, o2, false},
      {"3 NF-e, captura", dNFe, true, true, d1, o2, false},
      {"4 NF-e, sem datas", dNFe, false, false, o1, o2, true},
      {"5 portal, sem datas", dWeb, false, false, o1, o2, true},
      {"6 CT-e, captura", dCTe, true, true, TDateTime(), TDateTime(), true},
      {"7 outro dono", dOutro, true, true, d1, d2, false},
      {"7 portal com datas", dWeb, false, true, d1, d2, false},
      {"7 CT-e sem captura", dCTe, false, false, TDateTime(), TDateTime(), false},
  };
  for (const auto& c : wCasos) {
    TComponent* wDono = nullptr;
    switch (c.Tipo) {
      case dData: {
        auto* w = TDAOFactory::CriaDAO<TImportacao_Empresa_DataIniFim_MGR>(FDono.get());
        w->SetDataIni(o1);
        w->SetDataFim(o2);
        wDono = w;
        break;
      }
      case dNFe: {
        auto* w = new TXMLImportNFe(FDono.get());
        w->FEditDataIni->SetData(o1);
        w->FEditDataFin->SetData(o2);
        wDono = w;
        break;
      }
      case dWeb: {
        auto* w = new TImportacaoMovEntSaiWebMGR(FDono.get());
        w->FEditDataIni->SetData(o1);
        w->FEditDataFin->SetData(o2);
        wDono = w;
        break;
      }
      case dCTe: wDono = new TXMLImportCTe(FDono.get()); break;
      case dOutro: wDono = new TComponent(FDono.get()); break;
    }
    auto* H = TLancamentoEntradaMGR::CreateMgr(wDono, false);
    H->SetIsPulvoKVT(c.Pulvo);
    if (c.ComDatas) {
      H->SetDataIniBloqueio(d1);
      H->SetDataFimBloqueio(d2);
    }
    TDateTime wIni, wFim;
    bool wFinal = true;
    H->GetIntervaloBloqueio(wIni, wFim, wFinal);
    EXPECT_EQ(wIni, c.Ini) << c.Nome;
    EXPECT_EQ(wFim, c.Fim) << c.Nome;
    EXPECT_EQ(wFinal, c.Final) << c.Nome;
    // The start of a run loads the locks with that flag.
    H->GetInicioProcessoInconsistencia(nullptr);
    EXPECT_EQ(H->GetBloqueio()->GetFinal(), c.Final) << c.Nome;
  }
}

TEST_F(Cabecalho, TheLocksLoadedAtTheStartAnswerTheRowChecks) {
  DefineUsuarioSessao(3, "Ana");
  SQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
      "VALUES (1, 1, 3, NULL, '2024-02-10', '2024-02-12')");
  auto* wDono = new TXMLImportNFe(FDono.get());
  wDono->FEditDataIni->SetData(EncodeDate(2024, 2, 1));
  wDono->FEditDataFin->SetData(EncodeDate(2024, 2, 29));
  auto* H = TLancamentoEntradaMGR::CreateMgr(wDono, true, true);
  H->Append();
  H->SetCODEMP(1);
  H->SetCHAVE(7);
  H->SetESPECIE("NFE");
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (45, 'Fornecedor', '12.345.678/0001-90')");
  H->SetCODTER(45);
  H->SetNUMDOCINI(Variant("1"));  // the goods checks of the numbers and participant stay quiet
  H->SetNUMDOCFIM(Variant("1"));
  H->Post();
  H->GetInicioProcessoInconsistencia(nullptr);
  TInconsistencias_KVT L(nullptr);
  H->Edit();  // the incoming checks take the entry date as the date of the entry
  H->SetDATAENTRADAENT(EncodeDate(2024, 2, 11));
  H->Post();
  H->GetInconsistenciaRegistroDAO(&L);
  EXPECT_TRUE(H->GetLancBloqExistente());
  H->Edit();  // the incoming checks take the entry date as the date of the entry
  H->SetDATAENTRADAENT(EncodeDate(2024, 2, 20));
  H->Post();
  H->GetInconsistenciaRegistroDAO(&L);
  EXPECT_FALSE(H->GetLancBloqExistente());
  EXPECT_EQ(L.Count(), 1);
  DefineUsuarioSessao(0, "");
}

// ---- company data ---------------------------------------------------------------------------------

TEST_F(Cabecalho, CompanyDataComeFromTheParametersValidAtTheReference) {
  SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDPERCISS, BDALIQINSS, BDRETINSS, BDVLRMININSS, "
      "BDCODPLANOONLINE, BDLANPROENT, BDLANPROSAI, BDLANBCICMSISEOUT) VALUES (1, 202401, 2.5, 11, 'TRUE', 10, 7, 'TRUE', 'FALSE', 2)");
  SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDPERCISS, BDALIQINSS, BDRETINSS, BDVLRMININSS, "
      "BDCODPLANOONLINE, BDLANPROENT, BDLANPROSAI, BDLANBCICMSISEOUT) VALUES (1, 202406, 5, 20, 'FALSE', 0, 8, 'FALSE', 'TRUE', 1)");
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), false);
  H->GetDadosEmpresa(1, 202403);
  TTipoDadosEmpAtual* d = H->GetDadosEmpAtual();
  ASSERT_NE(d, nullptr);
  EXPECT_DOUBLE_EQ(d->FPercentualISS, 2.5);
  EXPECT_EQ(d->FAliqINSS, Currency(11));
  EXPECT_TRUE(d->FRetINSS);
  EXPECT_DOUBLE_EQ(d->FValorMinimoINSS, 10);
  EXPECT_EQ(d->FPlanoOnline, 7);
  EXPECT_TRUE(d->FLancProEnt);
  EXPECT_FALSE(d->FLancProSai);
  EXPECT_EQ(d->FICMSLancarEm, 2);
  ASSERT_NE(d->FTipoIntImp, nullptr);
  H->GetDadosEmpresa(1, 202407);
  EXPECT_EQ(H->GetDadosEmpAtual()->FPlanoOnline, 8);
  H->GetDadosEmpresa(2, 202407);  // no parameters: empty values
  EXPECT_EQ(H->GetDadosEmpAtual()->FPlanoOnline, 0);
}

// ---- participants' state in staged entries --------------------------------------------------------

class CabecalhoTerceiros : public Cabecalho {
protected:
  // Staged participant: code, the key it will take (Null: none), state and city of the file.
  TSQLMGR* Participante(int prCodTer, const std::string& prEditChave) {
    auto* P = TSQLMGR::CreateMgr(FDono.get());
    P->CommandText("select " + std::to_string(prCodTer) + " as BDCODTER, cast(" + prEditChave +
                   " as integer) as BDEDITCHAVE, 'SC' as bdUFLayout, 4205407 as bdCODCID, "
                   "cast('Florianópolis' as varchar(60)) as bdCIDADELayout from rdb$database");
    return P;
  }
  TLancamentoEntradaMGR* Lancamentos() {
    auto* L = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true);
    L->CommandText("select first 0 m.*, cast(null as varchar(2)) as BDSIGLAUFTER, cast(null as integer) as BDCODCID, "
                   "cast(null as varchar(60)) as BDNOMECID, cast(null as integer) as BDALTCODTER "
                   "from OKA_EMP_TMOVENT m");
    return L;
  }
  void Linha(TLancamentoEntradaMGR& L, int prChave, int prCodTer, const Variant& prAltCodTer, int prCodCid = 0) {
    L.Append();
    L.SetCODEMP(1);
    L.SetCHAVE(prChave);
    L.SetCODTER(prCodTer);
    L.FieldByName("BDALTCODTER").SetAsVariant(prAltCodTer);
    if (prCodCid) L.FieldByName("BDCODCID").SetAsInteger(prCodCid);
    L.Post();
  }
  std::string UF(TLancamentoEntradaMGR& L, int prChave) {
    EXPECT_TRUE(L.SearchKey("BDCHAVE", {Variant(prChave)}));
    return L.FieldByName("BDSIGLAUFTER").AsString();
  }
};

TEST_F(CabecalhoTerceiros, WithAKeyToTakeOnlyEntriesNotLinkedByTheImportChange) {
  auto* L = Lancamentos();
  Linha(*L, 1, 20, Variant());        // code = BDEDITCHAVE, not linked by the import
  Linha(*L, 2, 20, Variant(1));       // linked by the import
  Linha(*L, 3, 10, Variant(1));       // the staged code: not touched on this path
  Linha(*L, 4, 20, Variant(0), 3550308);  // has a city already
  auto* P = Participante(10, "20");
  L->AtualizaUFTerceiroLancamentos(P, {L}, "", false);
  EXPECT_EQ(UF(*L, 1), "SC");
  EXPECT_EQ(L->FieldByName("BDCODCID").AsInteger(), 4205407);
  EXPECT_EQ(L->FieldByName("BDNOMECID").AsString(), "Florianópolis");
  EXPECT_EQ(UF(*L, 2), "");
  EXPECT_EQ(UF(*L, 3), "");
  EXPECT_EQ(UF(*L, 4), "SC");
  EXPECT_EQ(L->FieldByName("BDCODCID").AsInteger(), 3550308);
  EXPECT_EQ(L->FieldByName("BDNOMECID").AsString(), "");
}

TEST_F(CabecalhoTerceiros, WithoutAKeyToTakeOnlyEntriesLinkedByTheImportChange) {
  auto* L = Lancamentos();
  Linha(*L, 1, 10, Variant(1));
  Linha(*L, 2, 10, Variant(0));
  Linha(*L, 3, 10, Variant());
  auto* P = Participante(10, "null");
  L->AtualizaUFTerceiroLancamentos(P, {L}, "", true);
  EXPECT_EQ(UF(*L, 1), "SC");
  EXPECT_EQ(UF(*L, 2), "");
  EXPECT_EQ(UF(*L, 3), "");
}

TEST_F(CabecalhoTerceiros, TheCarriersOfIncomingTransportComplementsTakeTheCity) {
  auto* L = Lancamentos();
  Linha(*L, 1, 20, Variant());
  auto* G = TOKA_EMP_TMOVENTGRFMGR::CreateMgr(FDono.get(), true, true);
  G->CommandText("select first 0 g.*, cast(null as varchar(60)) as BDCIDTERTRANS from OKA_EMP_TMOVENTGRF g");
  L->AddAggregateDAO(G);
  ASSERT_TRUE(L->SearchKey("BDCHAVE", {Variant(1)}));
  G->Append();
  G->FieldByName("BDCODTERTRANS").SetAsInteger(20);
  G->Post();
  auto* P = Participante(10, "20");
  L->AtualizaUFTerceiroLancamentos(P, {L}, "", false);
  ASSERT_TRUE(L->SearchKey("BDCHAVE", {Variant(1)}));
  G->First();
  EXPECT_EQ(G->FieldByName("BDCIDTERTRANS").AsString(), "Florianópolis");
}

// ---- debugging log -----------------------------------------------------------------------------------

class CabecalhoLog : public Cabecalho {
protected:
  fs::path FPasta;
  void SetUp() override {
    FPasta = fs::temp_directory_path() / ("escrita-log-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                          "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FPasta);
    fs::create_directories(FPasta);
    TAmbiente::SetPastaPrograma(FPasta.string());
  }
  void TearDown() override {
    TAmbiente::SetPastaPrograma("");
    fs::remove_all(FPasta);
  }
  void Marca() { std::ofstream(FPasta / "debug.kvt") << ""; }
  TLancamentoEntradaMGR* Manager() {
    auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true);
    H->SetImportacaoPulvoKVT(true);
    H->Append();
    H->SetCODEMP(12);
    H->SetCHAVE(1);
    H->Post();
    return H;
  }
  std::vector<std::string> Linhas(const fs::path& p) {
    TStringList w;
    w.LoadFromFile(p.string());
    return w.ToVector();
  }
};

TEST_F(CabecalhoLog, WithoutTheMarkerFileNothingIsWritten) {
  auto* H = Manager();
  H->AddLogProcesso("teste");
  H->GravaLogProcesso("LancamentoPadrao");
  EXPECT_FALSE(fs::exists(FPasta / "LancamentoPadrao.txt"));
}

TEST_F(CabecalhoLog, WithTheMarkerButNotAnAutomaticImportNothingIsWritten) {
  Marca();
  auto* H = Manager();
  H->SetImportacaoPulvoKVT(false);
  H->AddLogProcesso("teste");
  H->GravaLogProcesso("LancamentoPadrao");
  EXPECT_FALSE(fs::exists(FPasta / "LancamentoPadrao.txt"));
}

TEST_F(CabecalhoLog, LinesAreAppendedWithTheCompanyAndASeparator) {
  Marca();
  auto* H = Manager();
  H->AddLogProcesso("primeira");
  H->GravaLogProcesso("LancamentoPadrao");
  H->AddLogProcesso("segunda");
  H->GetFimProcessoInconsistencia(nullptr);  // writes under "LancamentoPadrao"
  auto w = Linhas(FPasta / "LancamentoPadrao.txt");
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[0].substr(0, 1), "(");
  EXPECT_NE(w[0].find("). Empresa: 12 - primeira"), std::string::npos);
  EXPECT_EQ(w[1], "------------------------------------");
  EXPECT_NE(w[2].find("). Empresa: 12 - segunda"), std::string::npos);
  EXPECT_EQ(H->GetLogIntegracao()->Count(), 0);
}

TEST_F(CabecalhoLog, ALogPastFiveThousandLinesIsArchivedUnderTemp) {
  Marca();
  {
    std::ofstream f(FPasta / "Log.txt");
    for (int i = 0; i < 5001; ++i) f << "linha " << i << "\n";
  }
  fs::create_directories(FPasta / "temp");
  const fs::path wArquivo = FPasta / "temp" / ("Log_" + FormatDateTime("yyyymmdd", Date()) + ".txt");
  std::ofstream(wArquivo) << "antiga\n";
  auto* H = Manager();
  H->AddLogProcesso("nova");
  H->GravaLogProcesso("Log");
  auto wMorto = Linhas(wArquivo);
  ASSERT_EQ(wMorto.size(), 5002u);
  EXPECT_EQ(wMorto.front(), "linha 0");
  EXPECT_EQ(wMorto[5000], "linha 5000");
  EXPECT_EQ(wMorto.back(), "antiga");
  auto wLog = Linhas(FPasta / "Log.txt");
  ASSERT_EQ(wLog.size(), 2u);
  EXPECT_NE(wLog[0].find("nova"), std::string::npos);
}

}  // namespace

// The rules are read when first looked at: managers made before the office stored its rules (a
// run's managers are made before anything is read) answer the stored switches, and a rule that the
// office leaves unset keeps its default.
TEST_F(Cabecalho, EntryManagersMadeBeforeTheRulesWereStoredReadTheStoredRules) {
  auto* E = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true);
  auto* S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false);
  auto* V = TLancamentoServicoMGR::CreateMgr(FDono.get(), false);
  auto* VI = TLancamentoServicoMGR::CreateMgr(FDono.get(), false, true);
  Regras(", BDCHAVENFSER, BDNRNOTASER", ", 'TRUE', 'FALSE'");
  for (TLancamentoPadraoMGR* m : std::vector<TLancamentoPadraoMGR*>{E, S, V, VI}) {
    TConfLancRepetidosMGR* R = m->GetDAOConfLancRepetidos();
    ASSERT_NE(R, nullptr);
    EXPECT_TRUE(R->GetCHAVENFSER()) << m->ClassName();
    EXPECT_FALSE(R->GetNRNOTASER()) << m->ClassName();
    EXPECT_FALSE(R->GetCHAVENFENT()) << m->ClassName();
    EXPECT_TRUE(R->GetPARTSER()) << m->ClassName();
    EXPECT_EQ(R->GetCODIGO(), 1) << m->ClassName();
  }
}

TEST_F(Cabecalho, EntryManagersHoldTheirOwnRulesAndTheNormalSearchComparesTheSeriesUpperCased) {
  Regras(", BDCHAVENFENT, BDCHAVENFSAI", ", 'TRUE', 'TRUE'");
  auto* E = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true);
  auto* S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false);
  auto* V = TLancamentoServicoMGR::CreateMgr(FDono.get(), false);
  for (TLancamentoPadraoMGR* m : std::vector<TLancamentoPadraoMGR*>{E, S, V}) {
    ASSERT_NE(m->GetDAOConfLancRepetidos(), nullptr);
    EXPECT_EQ(m->GetDAOConfLancRepetidos()->Owner(), m);
    EXPECT_TRUE(m->GetDAOConfLancRepetidos()->GetCHAVENFENT());  // the row is loaded
  }
  EntradaGravada(10, 45, "123", "5102000");
  SQL("UPDATE OKA_EMP_TMOVENT SET BDSERIE = 'a' WHERE BDCHAVE = 10");
  EntradaImportada(*E, 1001, 45, "123");
  E->Edit();
  E->SetSERIE("A");
  E->Post();
  auto* N = TLancamentoEntradaMGR::CreateMgr(FDono.get(), false);
  EXPECT_TRUE(N->FindEntrada(E, nullptr, 1001));
}
