// Other-document entries: the record check of imported rows, the totals and the listing.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/StringList.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// The manager with its accounting staging counted.
class TF100ContaStaging : public TOKA_EMP_TMOVDEMAISDOC_F100MGR {
public:
  using TOKA_EMP_TMOVDEMAISDOC_F100MGR::TOKA_EMP_TMOVDEMAISDOC_F100MGR;
  int FStaged = 0;

protected:
  void GeraContabilizacaoImportacao() override { ++FStaged; }
};

// A product-link manager whose inconsistency query lists product 7.
class TProdutosInconsistentes_F100Teste : public TDAOFactory {
public:
  using TDAOFactory::TDAOFactory;
  int FConsultas = 0;
  std::string GetSQLInconsistencias() override {
    ++FConsultas;
    return "select 7 as BDCODPROD from rdb$database";
  }
};

struct TLinhaF100 {
  int Oper = 1;
  int CodTer = 45;
  int OrigCred = 1;
  int NatBC = 3;
  int TipoDoc = 5;
  int CstPis = 50;
  int CstCof = 50;
  const char* Incon = nullptr;
  const char* NumDoc = "77";
  int CodProd = 0;
};

class DemaisDocumentosChecagem : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TF100ContaStaging* FMgr = nullptr;

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  void SetUp() override {
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (45, 'Fornecedor', '12.345.678/0001-95')");
    FMgr = CriaMgrTabela<TF100ContaStaging>(
        FDono.get(), LigacaoTabela("OKA_EMP_TMOVDEMAISDOC_F100", true, true, false, "", "TBOKA_EMP_TMOVDEMAISDOC_F100"));
    FMgr->CommandText("select first 0 m.*, cast(null as varchar(1)) as BDINCON from OKA_EMP_TMOVDEMAISDOC_F100 m");
  }
  std::vector<std::string> Checa(const TLinhaF100& l, std::vector<TCategoriaInconsistencia>* prCategorias = nullptr) {
    FMgr->Append();
    FMgr->SetCODEMP(1);
    FMgr->SetCHAVE(9);
    FMgr->SetIND_OPER(l.Oper);
    FMgr->SetCODTER(l.CodTer > 0 ? Variant(l.CodTer) : Variant());
    FMgr->SetIND_ORIG_CRED(l.OrigCred);
    FMgr->SetNAT_BC_CRED(l.NatBC);
    FMgr->SetCODTIPODOC(l.TipoDoc);
    FMgr->SetCODCSTPIS(l.CstPis);
    FMgr->SetCODCSTCOF(l.CstCof);
    FMgr->SetNUMDOC(l.NumDoc);
    FMgr->SetCODPROD(l.CodProd);
    FMgr->SetDT_OPER(EncodeDate(2024, 3, 10));
    if (l.Incon) FMgr->FN("BDINCON").SetAsString(l.Incon);
    FMgr->Post();
    TInconsistencias_KVT wLista(nullptr);
    FMgr->GetInconsistenciaRegistroDAO(&wLista);
    std::vector<std::string> w;
    for (const auto& i : wLista.Itens()) {
      w.push_back(i.FMensagem);
      if (prCategorias) prCategorias->push_back(i.FCategoria);
    }
    FMgr->EmptyDataSetDao();
    return w;
  }
};

const std::string cPrefixo = "Lançamento demais documentos - Chave '9', Documento 77";

}  // namespace

TEST_F(DemaisDocumentosChecagem, RevenueNeedsNoParticipantOriginOrNatureButAnAcquisitionDoes) {
  for (int wOper : {2, 3}) {
    SCOPED_TRACE(wOper);
    TLinhaF100 l;
    l.Oper = wOper;
    l.CodTer = 0;
    l.OrigCred = 0;
    l.NatBC = 0;
    EXPECT_TRUE(Checa(l).empty());
  }
  EXPECT_EQ(FMgr->FStaged, 2);
  TLinhaF100 l;
  l.CodTer = 0;
  l.OrigCred = 0;
  l.NatBC = 0;
  EXPECT_EQ(Checa(l), (std::vector<std::string>{cPrefixo + ": Participante obrigatório para essa operação.",
                                                 cPrefixo + ": Origem de crédito obrigatório para essa operação.",
                                                 cPrefixo + ": Natureza da base de crédito obrigatória para essa operação."}));
  EXPECT_EQ(FMgr->FStaged, 2);
}

TEST_F(DemaisDocumentosChecagem, EveryRuleIsTestedAndTypeZeroGetsOnlyItsOwnMessage) {
  TLinhaF100 l;
  l.Oper = 0;
  l.CodTer = 0;
  l.OrigCred = 0;
  l.NatBC = 0;
  l.TipoDoc = 0;
  l.CstPis = 0;
  l.CstCof = 0;
  EXPECT_EQ(Checa(l), (std::vector<std::string>{cPrefixo + ": Código do tipo documento não cadastrado!",
                                                 cPrefixo + ": Código do PIS não informado.",
                                                 cPrefixo + ": Código do Cofins não informado.",
                                                 cPrefixo + ": Tipo operação não informado."}));
  TLinhaF100 z;
  z.Oper = 0;
  EXPECT_EQ(Checa(z), std::vector<std::string>{cPrefixo + ": Tipo operação não informado."});
  EXPECT_EQ(FMgr->FStaged, 0);
}

TEST_F(DemaisDocumentosChecagem, FactoringVerdictsOfTheImport) {
  const std::string c = "Lançamento demais documentos - Chave '9'";
  struct TCaso { const char* Incon; std::vector<std::string> Msgs; };
  const TCaso cCasos[] = {
      {"0", {}},
      {"1", {c + ", sem participante informado e com valores de factoring, para vinculo de valores no lançamento, "
                 "necessário ter o participante conforme contrato!"}},
      {"2", {c + ", Lançamento com valores de factoring sem contrato vinculado, deve existir contrato com mesmo "
                 "participante, data de validade e movimento!"}},
  };
  for (const TCaso& k : cCasos) {
    SCOPED_TRACE(k.Incon);
    TLinhaF100 l;
    l.Incon = k.Incon;
    EXPECT_EQ(Checa(l), k.Msgs);
  }
  EXPECT_EQ(FMgr->FStaged, 1);
}

TEST_F(DemaisDocumentosChecagem, ADuplicateIsReportedAndGetsNoAccountingStaging) {
  Exec("insert into OKA_EMP_TMOVDEMAISDOC_F100 (BDCODEMP, BDCHAVE, BDCODTER, BDDT_OPER, BDNUMDOC, BDCODCSTPIS, "
       "BDCODCSTCOF, BDIND_OPER) values (1, 30, 45, '2024-03-10', '77', 50, 50, 1)");
  FMgr->SetDAONotasExistentes(Variant(1), "");
  std::vector<TCategoriaInconsistencia> wCategorias;
  const auto wMsgs = Checa(TLinhaF100(), &wCategorias);
  ASSERT_EQ(wMsgs.size(), 1u);
  EXPECT_EQ(wMsgs[0], "Lançamento de demais documentos existente - Documento 77, Data operação 10/03/2024, "
                      "Participante 45, PIS 50, Cofins 50.");
  EXPECT_EQ(wCategorias[0], ciRegistroDuplicado);
  EXPECT_EQ(FMgr->FStaged, 0);
}

TEST_F(DemaisDocumentosChecagem, AProductListedAsInconsistentIsReportedAndTheListIsReadOncePerRun) {
  auto* P = new TProdutosInconsistentes_F100Teste(FDono.get(), "dmYKEmpresaConsulta", "tbProdutos", "TCADPRO_VINC", 0,
                                                  tpTable, "");
  FMgr->SetDAOProduto(P);
  TInconsistencias_KVT wInicio(nullptr);
  FMgr->GetInicioProcessoInconsistencia(&wInicio);
  TLinhaF100 l;
  l.CodProd = 7;
  EXPECT_EQ(Checa(l), std::vector<std::string>{"Lançamento - Chave '9', Documento 77 - produto não existente na base "
                                               "ou inconsistente!"});
  l.CodProd = 8;
  EXPECT_TRUE(Checa(l).empty());
  EXPECT_EQ(P->FConsultas, 1);
  EXPECT_EQ(FMgr->FStaged, 1);
}

// ---- totals and listing --------------------------------------------------------------------------

namespace {

class DemaisDocumentosTotais : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TOKA_EMP_TMOVDEMAISDOC_F100MGR* FMgr = nullptr;

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  void SetUp() override {
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER) values (45, 'Fornecedor')");
    Exec("insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO) values (5, 'Aluguel')");
    Exec("delete from OKA_BASE_TAB_TIPO_OPERACAO");
    Exec("insert into OKA_BASE_TAB_TIPO_OPERACAO (BDIND_OPER, BDINDICADOR, BDDESCRICAO) values (1, 0, 'Aquisição')");
    Exec("insert into OKA_BASE_TAB_TIPO_OPERACAO (BDIND_OPER, BDINDICADOR, BDDESCRICAO) values (2, 1, 'Receita')");
    struct TL { int Chave; int Ref; int Oper; const char* Valor; const char* Pis; };
    for (const TL& l : {TL{1, 202401, 1, "100.00", "1.65"}, TL{2, 202403, 1, "200.00", "3.30"},
                        TL{3, 202412, 2, "50.00", "0"}, TL{4, 202501, 1, "999.00", "0"}})
      Exec("insert into OKA_EMP_TMOVDEMAISDOC_F100 (BDCODEMP, BDCHAVE, BDCODTER, BDREFLAN, BDIND_OPER, BDVL_OPER, "
           "BDVLR_PIS, BDCODTIPODOC) values (1, " + std::to_string(l.Chave) + ", 45, " + std::to_string(l.Ref) + ", " +
           std::to_string(l.Oper) + ", " + l.Valor + ", " + l.Pis + ", 5)");
    Exec("insert into OKA_EMP_TMOVDEMRET (BDCODEMP, BDCHAVE, BDVLRIR, BDVLRPIS) values (1, 2, 3.00, 1.30)");
    FMgr = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), false);
  }
  // (reference, grouping code, count, accounting value, withheld IR, operation kind) per row.
  std::vector<std::string> Linhas(const std::string& prSQL) {
    std::vector<std::string> w;
    for (const auto& r : FBanco.Conexao().ConsultaSQL(prSQL)) {
      std::string s;
      for (int c : {1, 2, 4, 5, 25, 26}) s += (s.empty() ? "" : "|") + r.at(static_cast<size_t>(c)).AsString();
      w.push_back(s);
    }
    return w;
  }
};

}  // namespace

TEST_F(DemaisDocumentosTotais, MonthOrWholeYearAndTheCompanyCondition) {
  TTextoSQL wEmpresa("m.BDCODEMP = ");
  wEmpresa << 1;
  EXPECT_EQ(Linhas(FMgr->GetConsultaTotalTipoOperacao(wEmpresa, 0, 2024, "")),
            (std::vector<std::string>{"202401|1|1|100|0|Aquisição", "202403|1|1|200|3|Aquisição",
                                      "202412|2|1|50|0|Receita"}));
  EXPECT_EQ(Linhas(FMgr->GetConsultaTotalTipoDocumento(wEmpresa, 3, 2024, "")),
            std::vector<std::string>{"202403|5|1|200|3|Aquisição"});
  EXPECT_EQ(Linhas(FMgr->GetConsultaTotalLanTerceiro(wEmpresa, 1, 2025, "")),
            std::vector<std::string>{"202501|45|1|999|0|Aquisição"});
  TTextoSQL wOutra("m.BDCODEMP = ");
  wOutra << 2;
  EXPECT_TRUE(Linhas(FMgr->GetConsultaTotalLanTerceiro(wOutra, 0, 2024, "")).empty());
}

TEST_F(DemaisDocumentosTotais, ListingJoinsWithholdingsAndKeepsTheCallersCondition) {
  TTextoSQL wFiltro("BDREFLAN >= ");
  wFiltro << 202403;
  FMgr->GetConsulta(wFiltro);
  ASSERT_EQ(FMgr->RecordCount(), 3);
  FMgr->First();
  EXPECT_EQ(FMgr->GetCHAVE(), 4);  // newest key first
  ASSERT_TRUE(FMgr->SearchKey("BDCHAVE", {Variant(2)}));
  EXPECT_EQ(FMgr->FN("BDVLRIR").AsCurrency(), Currency(3.0));
  EXPECT_EQ(FMgr->FN("BDNOMETER").AsString(), "Fornecedor");
  EXPECT_EQ(FMgr->FN("BDDESCONTONOTA").AsInteger(), 0);
}

TEST_F(DemaisDocumentosTotais, AccountingCompanyOfTheSCP) {
  Exec("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDDESCSCP, BDCODEMPSCP) values (1, 3, 202401, 'SCP', 71)");
  FMgr->CommandText("select * from OKA_EMP_TMOVDEMAISDOC_F100 where BDCHAVE = 1");
  EXPECT_EQ(FMgr->GetCodEmpSCP(), 0);
  FMgr->Edit();
  FMgr->SetCODSCP(3);
  EXPECT_EQ(FMgr->GetCodEmpSCP(), 71);
}

TEST_F(DemaisDocumentosTotais, TotalsScreensGetTheCurrentQueryAndImportKeysComeInBlocks) {
  std::vector<std::string> wTelas, wTextos;
  for (const char* t : {"TfrConsultaTotTercDemDoc", "TfrConsultaTotTipoDocumento", "TfrConsultaTotTipoOperacao"})
    TPackagesUtil::RegistraTela(t, [&](const TPedidoTela& p) {
      wTelas.push_back(p.FNomeClasse);
      wTextos.push_back(static_cast<TStringList*>(p.FObjetos.at(0).FObjeto)->Text());
    });
  FMgr->CommandText("select * from OKA_EMP_TMOVDEMAISDOC_F100 where BDCHAVE = 1");
  FMgr->ChamaTelaTotaisPorTerceiro();
  FMgr->ChamaTelaTotaisPorTipoDocumento();
  FMgr->ChamaTelaTotaisPorTipoOperacao();
  TPackagesUtil::RemoveTodasTelas();
  EXPECT_EQ(wTelas, (std::vector<std::string>{"TfrConsultaTotTercDemDoc", "TfrConsultaTotTipoDocumento",
                                               "TfrConsultaTotTipoOperacao"}));
  ASSERT_EQ(wTextos.size(), 3u);
  EXPECT_NE(wTextos[2].find("where BDCHAVE = 1"), std::string::npos);
  // Two requests never share a key.
  const int a = TOKA_EMP_TMOVDEMAISDOC_F100MGR::GetChaveDemaisDocumentos_Integracao(1, 0, 3);
  const int b = TOKA_EMP_TMOVDEMAISDOC_F100MGR::GetChaveDemaisDocumentos_Integracao(1, 0, 1);
  EXPECT_EQ(b, a + 1);
}
