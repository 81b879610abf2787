// The module's import facade: the importer by document type (one the run holds wins), the review
// utility of the participant imports, the options handed by document type, the defaults from the
// plan of inconsistency actions by kind of run, and a whole unattended run: an importer staging two
// notes through the header and item writers, one found inconsistent by the review, the other stored,
// the inconsistent one left staged, listed and recorded under its client file.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "import/cte/uXMLImportCTe.h"
#include "import/framework/NotasEntradaTeste.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/framework/uUtilImportacao_Variantes_Treeview.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/other/uImportadoresDocumentos.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/ComboBox_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/MaskEdit_Search.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/uEditData.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoPadraoYKTest_ {

// An importer of two notes (numbers 801 and 666), staged through the module's writers.
class TImportadorDuasNotas : public TComponent, public IImportacaoKVT {
public:
  explicit TImportadorDuasNotas(TComponent* prOwner) : TComponent(prOwner), FNotas(this), H(FNotas.H) {}
  void ExecutaImportacaoKVT() override {
    FNotas.Nota(1, 801);
    FNotas.Nota(1, 666);
  }
  std::vector<TDAOFactory*> GetListaDAOImportacao() override { return {H}; }

private:
  teste::TNotasEntradaTeste FNotas;

public:
  TLancamentoEntradaMGR* H;
};

class ImportacaoPadraoYK : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    teste::CadastrosNotasEntrada(Con());
    SQL("UPDATE TEMPRESAS SET BDCODPLANOINCONS = 9 WHERE BDCODEMP = 1");
  }

  TImportacaoPadraoYK* Facade(TTipoDocumentoXML prTipo, bool prPulvo = false, int prProcesso = 0) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), prTipo, prPulvo, false, true, prProcesso);
    f->FCodEmp = 1;
    return f;
  }
  // The options row of plan 9 (columns and values as SQL).
  void Opcoes(const std::string& prColunas, const std::string& prValores) {
    SQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS" + prColunas + ") VALUES (9" + prValores + ")");
  }
};

TEST_F(ImportacaoPadraoYK, TheImporterByDocumentTypeAndTheOneTheRunHoldsWins) {
  const struct {
    int Tipo;
    const char* Classe;
  } wCasos[] = {{tdNFe, "TXMLImportNFe"}, {tdNFCe, "TXMLImportNFe"}, {tdNF3e, "TXMLImportNFe"},
                {tdNFCom, "TXMLImportNFe"}, {tdCTe, "TXMLImportCTe"}, {tdCFe, "TImportacaoSATCFeMGR"},
                {tdSped, "TImportacaoSpedMGR"}, {tdSpedFiscal, "TImportacaoSpedMGR"},
                {tdNFSe, "TImportacaoNFSePadraoDBMgr"}, {tdDuplicatas, "TImportacaoDuplicatasMGR"}, {tdTerceiro, ""},
                {tdParticipanteNota, ""}, {12, ""}};
  for (const auto& c : wCasos) {
    TImportacaoPadraoYK* f = Facade(static_cast<TTipoDocumentoXML>(c.Tipo));
    TComponent* i = f->GetImportadorCriado();
    EXPECT_EQ(i ? std::string(i->ClassName()) : std::string(), c.Classe) << c.Tipo;
    if (i) { EXPECT_EQ(i->Owner(), f); }
    EXPECT_EQ(f->GetImportadorCriado(), i) << "created once";
  }
  // The CF-e importer is told whether the review has a screen.
  auto* wSemTela = new TImportacaoPadraoYK(FDono.get(), tdCFe, false, false, false);
  EXPECT_FALSE(dynamic_cast<TImportacaoSATCFeMGR*>(wSemTela->GetImportadorCriado())->GetChamarThreeview());
  EXPECT_TRUE(dynamic_cast<TImportacaoSATCFeMGR*>(Facade(tdCFe)->GetImportadorCriado())->GetChamarThreeview());
  // Partner NFS-e: Omie's importer is the facade's, Nibo's the facade's owner's (and marked Nibo).
  auto* wDonoFacade = new TComponent(FDono.get());
  auto* wOmie = new TImportacaoPadraoYK(wDonoFacade, tdNFSe, false, false, true, TImportacaoPadraoYK::tpOmie);
  auto* wNibo = new TImportacaoPadraoYK(wDonoFacade, tdNFSe, false, false, true, TImportacaoPadraoYK::tpNibo);
  auto* iOmie = dynamic_cast<TImportacaoLancamentoServicoMGR*>(wOmie->GetImportadorCriado());
  auto* iNibo = dynamic_cast<TImportacaoLancamentoServicoMGR*>(wNibo->GetImportadorCriado());
  ASSERT_TRUE(iOmie && iNibo);
  EXPECT_EQ(iOmie->Owner(), wOmie);
  EXPECT_EQ(iOmie->GetTipoParceiro(), TipNenhum);
  EXPECT_EQ(iNibo->Owner(), wDonoFacade);
  EXPECT_EQ(iNibo->GetTipoParceiro(), TipNibo);
  delete iNibo;  // the owner's to free: the facade forgets it and makes another
  EXPECT_NE(wNibo->GetImportadorCriado(), nullptr);
  EXPECT_TRUE(TClassRegistry::IsRegistered("TImportacaoSpedMGR"));

  TImportacaoPadraoYK* f = Facade(tdNFe);
  auto* wTida = new TImportadorDuasNotas(FDono.get());
  f->SetImportador(wTida);
  EXPECT_EQ(f->GetImportadorCriado(), wTida);
  EXPECT_EQ(f->GetClasseImportacao(), static_cast<IImportacaoKVT*>(wTida));
  // The participant imports are reviewed by the SPED variant; a SPED run brings its own.
  EXPECT_TRUE(Facade(tdParticipanteNota)->GetUtilImportacao()->ClassNameIs("TUtilImportacao_Sped_Treeview"));
  EXPECT_EQ(Facade(tdSped)->GetUtilImportacao(), nullptr);
}

TEST_F(ImportacaoPadraoYK, TheNFeReviewAcceptsTheFacadeAndMarksItsImporter) {
  TImportacaoPadraoYK* f = Facade(tdNFe);
  auto* wNFe = dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado());
  ASSERT_NE(wNFe, nullptr);
  auto* u = new TUtilImportacao_NFe_Treeview(FDono.get());
  u->SetCodEmp(1);
  u->SetImportacaoPadrao(f);
  EXPECT_TRUE(u->ExecutaImportacao());
  EXPECT_TRUE(wNFe->GetClickImportou());
}

TEST_F(ImportacaoPadraoYK, SettingsByTypeAndTheHostsParticipantEditSparesTheOptionsRow) {
  // With the host's participant edit the options row is not consulted: a capture-service NFC-e run
  // without any row does not stop.
  TImportacaoPadraoYK* wHostNFCe = Facade(tdNFCe, true);
  auto* wHost = new TEdit_Codigo_Search_KVT(FDono.get());
  wHost->SetValor(77);
  wHostNFCe->SetEditParticipante(wHost);
  EXPECT_EQ(wHostNFCe->GetEditParticipante(), wHost);
  EXPECT_THROW(Facade(tdNFCe, true)->GetEditParticipante(), EInformativo);

  Opcoes(", BDSAICFOPNCAD, BDCODTERNFCE_CFE, BDLANNFEEMITIDA", ", 5102000, 45, 'TRUE'");
  // The own-issue option is handed only to capture-service runs.
  for (bool wPulvo : {false, true}) {
    TImportacaoPadraoYK* f = Facade(tdNFe, wPulvo);
    f->SetDadosEspecificos();
    EXPECT_EQ(dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado())->FLancEntEmissaoPropria, wPulvo);
  }
  for (TTipoDocumentoXML t : {tdNFe, tdNFCe, tdNF3e, tdNFCom}) {
    TImportacaoPadraoYK* f = Facade(t);
    auto* wData = new TEditData(f);
    wData->SetText("10/01/2024");
    f->SetEditDataExtemporanea(wData);
    f->SetDadosEspecificos();
    auto* n = dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado());
    ASSERT_NE(n, nullptr);
    const bool wComData = t == tdNFe || t == tdNFCe;
    EXPECT_EQ(n->GetDataExtemporanea() == EncodeDate(2024, 1, 10), wComData) << t;
    EXPECT_EQ(n->GetCodNat(), 5102000) << t;
    EXPECT_EQ(n->GetTer(), 45) << t;
    EXPECT_EQ(n->GetModelo(), static_cast<int>(t));
  }
}

TEST_F(ImportacaoPadraoYK, MissingDefaultsRaiseForTheCaptureServiceAndWarnAUser) {
  // CT-e: the incoming freight mode is required even when the outgoing one is set.
  Opcoes(", BDCODMODFRETESAI", ", 1");
  try {
    Facade(tdCTe)->SetDadosEspecificos();
    ADD_FAILURE() << "no freight mode accepted";
  } catch (const EInformativo& e) {
    EXPECT_STREQ(e.what(), "Não foi configurado nenhuma modalidade de frete no plano de ação de inconsistência para ^CF-e.");
  }
  SQL("UPDATE OKA_BASE_TACOESINCONS SET BDCODMODFRETEENT = 0");
  TImportacaoPadraoYK* wCTe = Facade(tdCTe);
  EXPECT_EQ(wCTe->GetComboModFreteEnt()->ItemIndex(), 0);
  EXPECT_EQ(wCTe->GetComboModFreteSai()->ItemIndex(), 1);
  EXPECT_EQ(wCTe->GetComboModFreteSai(), wCTe->GetComboModFreteSai());
  wCTe->SetDadosEspecificos();
  auto* t = dynamic_cast<TXMLImportCTe*>(wCTe->GetImportadorCriado());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetEditModFreteEnt(), 0);
  EXPECT_EQ(t->GetEditModFreteSai(), 1);
  // Read back after the run.
  t->FCNPJEntrada = "11.111.111/0001-11";
  t->FCNPJEmitente = "22.222.222/0001-22";
  wCTe->GetDadosEspecificos();
  EXPECT_EQ(wCTe->FCNPJDestinatario, "11.111.111/0001-11");
  EXPECT_EQ(wCTe->FCNPJEmitente, "22.222.222/0001-22");

  // CF-e without a nature: the capture service stops; a user is warned and goes on empty.
  const std::string wMsg = "Não foi configurado nenhuma CFOP no plano de ação de inconsistência para CF-e.";
  try {
    Facade(tdCFe, true)->GetEditCodNat();
    ADD_FAILURE() << "no nature accepted";
  } catch (const EInformativo& e) {
    EXPECT_EQ(e.what(), wMsg);
  }
  EXPECT_TRUE(FRoteiro.Dialogos().empty());
  TMaskEdit_Search* e = Facade(tdCFe)->GetEditCodNat();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Text(), "");
  ASSERT_EQ(FRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(FRoteiro.Dialogos()[0].FMensagem, wMsg);
}

TEST_F(ImportacaoPadraoYK, AnUnattendedClientFileRunStoresOneNoteAndRecordsTheOtherUnderItsFile) {
  SQL("INSERT INTO TINTEGRACAO_ARQ_CLIENTE (BDCODEMP, BDORDEM, BDLOTE, BDCAMINHO, BDNOVOCAMINHO) "
      "VALUES (1, 4, 12, '/fila/notas.xml', '/fila/lidos/notas.xml')");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    auto* wExec = new TComponent(FDono.get());
    auto* f = new TImportacaoPadraoYK(wExec, tdNFe, false, false, false);
    f->FCodEmp = 1;
    f->FTipoImportacaoAutomatica = tiaIntegracaoArquivosCliente;
    f->FContexto.CodEmpIntegracaoArquivos = 1;
    f->FContexto.LoteIntegracaoArquivos = 12;
    f->FDiretorioArquivos = {
        {"notas.xml", std::make_shared<TDadosXMLTorvane>(TDadosXMLTorvane{"/fila/lidos/notas.xml", "3524666"})}};
    auto* wImp = new TImportadorDuasNotas(wExec);
    f->SetImportador(wImp);
    auto* u = new teste::TRevisaoMarcaNota666(wExec);
    f->SetUtilImportacaoBase(u);
    ASSERT_TRUE(f->IniciaProcesso());
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDNUMDOCINI = 801"), wRun);
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDNUMDOCINI = 666"), 0);
    ASSERT_EQ(wImp->H->RecordCount(), 1);
    EXPECT_EQ(wImp->H->FN("BDNUMDOCINI").AsInteger(), 666);
    ASSERT_EQ(u->GetLinhasRetidas().size(), 1u);
    EXPECT_NE(u->GetLinhasRetidas()[0].find("666"), std::string::npos);
    EXPECT_EQ(Valor("select count(*) from TINTEGRACAO_ARQ_CLIENTE_INCONS where BDCODEMP = 1 and BDORDEM = 4 and "
                    "BDNUMDOC = 666 and BDINCONSISTENCIA = 'Nota 666: participante sem inscrição'"),
              wRun);
    EXPECT_EQ(Valor("select count(*) from TINTEGRACAO_ARQ_CLIENTE_INCONS where BDNUMDOC <> 666"), 0);
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    delete wExec;
  }
}

}  // namespace ImportacaoPadraoYKTest_
