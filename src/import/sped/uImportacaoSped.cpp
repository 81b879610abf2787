// The unattended front end of the EFD ICMS/IPI import: see the header.

#include "import/sped/uImportacaoSped.h"

#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/MaskEdit_Search.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

// Runs the SPED importer without a screen by giving it a private set of controls to read its
// options from. Construction builds the controls on a frame, takes the importer the base class
// created and hands it their pointers. Before a run, SetPeriodo stores the dates and
// SetDadosEspecificos checks the boxes, loads the company's inconsistency actions and passes on
// company, values and period. The importer keeps using these controls, so the frame must live as
// long as it does. If the base class made no TImportacaoSpedMGR, the controls exist but nothing is
// configured.
TImportacaoSped::TImportacaoSped(TComponent* prOwner, TTipoDocumentoXML prTipo, bool prPulvoKVT, bool prTrovo,
                                 bool prChamarTreeview, int prTipoProcesso)
    : TImportacaoPadraoYK(prOwner, prTipo, prPulvoKVT, prTrovo, prChamarTreeview, prTipoProcesso) {
  CriaFrameSped();
  FImportacaoSped = dynamic_cast<TImportacaoSpedMGR*>(GetImportadorCriado());
  if (!FImportacaoSped) return;
  if (prPulvoKVT) FImportacaoSped->setTipoImportacaoAutomatica(tiaPulvo);
  else if (prTrovo) FImportacaoSped->setTipoImportacaoAutomatica(tiaTrovo);
  SetDadosTelaSped();
}

// The frame owns the controls, the front end the frame.
TImportacaoSped::~TImportacaoSped() = default;

TDAOFactory* TImportacaoSped::GetAcoesInco() const { return FAcoesInco; }

// Has to run before SetDadosTelaSped, which passes on the pointers assigned here; until then they
// are all nullptr.
void TImportacaoSped::CriaFrameSped() {
  FFrame = new TFrame(this);
  FFrame->SetName("FrameSped");
  // FFrame is passed along with each control's name, so the check boxes are made in one way and
  // belong to the frame.
  auto wOpcao = [this](const char* prNome) { return CriaControle<TCheckBox_Padrao_KVT>(FFrame, prNome, FFrame); };
  ckParticipantes = wOpcao("ckParticipantes");
  ckProdutos = wOpcao("ckProdutos");
  ckInformacoesComplementares = wOpcao("ckInformacoesComplementares");
  ckObservacoes = wOpcao("ckObservacoes");
  ckEntrada = wOpcao("ckEntrada");
  ckLancamentoProduto = wOpcao("ckLancamentoProduto");
  ckCTR = wOpcao("ckCTR");
  ckParcelamento = wOpcao("ckParcelamento");
  ckApurICMS = wOpcao("ckApurICMS");
  ckSaida = wOpcao("ckSaida");
  ckMRC = wOpcao("ckMRC");
  ckInventario = wOpcao("ckInventario");
  ckCombustivel = wOpcao("ckCombustivel");
  edCodTerMod2 = CriaControle<TEdit_Codigo_Search_KVT>(FFrame, "edCodTerMod2", FFrame);
  edCodTerMod2->SetTipoCodigo(42);
  edCodNat = CriaControle<TMaskEdit_Search>(FFrame, "edCodNat", FFrame);
  edCodTerNotasCanc = CriaControle<TEdit_Codigo_Search_KVT>(FFrame, "edCodTerNotasCanc", FFrame);
  edCodTerNotasCanc->SetTipoCodigo(42);
  edESPECIEMRC = CriaControle<TEdit>(FFrame, "edESPECIEMRC", FFrame);
  edSERIEMRC = CriaControle<TEdit>(FFrame, "edSERIEMRC", FFrame);
  cbCONDPGTOMRC = CriaControle<TEdit>(FFrame, "cbCONDPGTOMRC", FFrame);
  cbTIPOMAQMRC = CriaControle<TEdit>(FFrame, "cbTIPOMAQMRC", FFrame);
  ckOpeCartao = wOpcao("ckOpeCartao");
  edCODTERMRC = CriaControle<TEdit_Codigo_Search_KVT>(FFrame, "edCODTERMRC", FFrame);
  edCODTERMRC->SetTipoCodigo(42);
  edCODOBSMRC = CriaControle<TEdit>(FFrame, "edCODOBSMRC", FFrame);
  edOBSERVACAOMRC = CriaControle<TEdit>(FFrame, "edOBSERVACAOMRC", FFrame);
}

void TImportacaoSped::SetDadosTelaSped() {
  TImportacaoSpedMGR* m = FImportacaoSped;
  // Makes this front end the owner of the execution, which the importer prefers to itself when it
  // needs an owner, as in GetUtilImportacao.
  m->SetDonoExecucao(this);
  m->SetEditCkParticipantes(ckParticipantes);
  m->SetEditCkProdutos(ckProdutos);
  m->SetEditCkInfComplementares(ckInformacoesComplementares);
  m->SetEditCkObservacoes(ckObservacoes);
  // With an entry box in place, GetDadosSpedTrovo does not create controls of its own for a
  // scheduler run. It still sets the entry and exit boxes by the run's kind of movement, so those
  // two may end up unchecked.
  m->SetEditckEntrada(ckEntrada);
  m->SetEditckLancamentoProduto(ckLancamentoProduto);
  m->SetEditckCTR(ckCTR);
  m->SetEditckParcelamento(ckParcelamento);
  m->SetEditckApurICMS(ckApurICMS);
  m->SetEditckSaida(ckSaida);
  m->SetEditckMRC(ckMRC);
  m->SetEditckInventario(ckInventario);
  m->SetEditckCombustivel(ckCombustivel);
  m->SetEditckOpeCartao(ckOpeCartao);
  m->SetEditCodTerMod2(edCodTerMod2);
  m->SetEditCodNatNotasCanc(edCodNat);
  m->SetEditCodTerNotasCanc(edCodTerNotasCanc);
  m->SetEditEspecieMRC(edESPECIEMRC);
  m->SetEditSerieMRC(edSERIEMRC);
  m->SetEditCONDPGTOMRC(cbCONDPGTOMRC);
  m->SetEditTIPOMAQMRC(cbTIPOMAQMRC);
  m->SetEditCODTERMRC(edCODTERMRC);
  m->SetEditCODOBSMRC(edCODOBSMRC);
  m->SetEditOBSERVACAOMRC(edOBSERVACAOMRC);
}

// Stores the dates without telling the importer; they reach it in SetDadosEspecificos, so this
// call has to come first.
void TImportacaoSped::SetPeriodo(TDateTime prDataIni, TDateTime prDataFim) {
  FDataIni = prDataIni;
  FDataFim = prDataFim;
}

void TImportacaoSped::SetDadosEspecificos() {
  TImportacaoPadraoYK::SetDadosEspecificos();
  if (!FImportacaoSped) return;
  // Checked again before each run, so a box changed by an earlier run starts the next one checked.
  for (TCheckBox_Padrao_KVT* c : {ckParticipantes, ckProdutos, ckInformacoesComplementares, ckObservacoes, ckEntrada,
                                  ckLancamentoProduto, ckCTR, ckParcelamento, ckApurICMS, ckSaida, ckMRC, ckInventario,
                                  ckCombustivel, ckOpeCartao})
    c->SetChecked(true);
  if (FCodEmp > 0) FImportacaoSped->SetEmpresa(FCodEmp);
  // The actions of the company for the month of the run's start, read again whenever a run names
  // another company or month (a front end kept alive by the scheduler runs one company after
  // another); the value controls are emptied first, so that a company without a plan keeps none
  // of the previous one's values.
  const int wRef = FDataIni.Value > 0 ? YearOf(FDataIni) * 100 + MonthOf(FDataIni) : 0;
  // The test for a missing query forces the first read even when company and month are both 0, the
  // values the two stored fields start with.
  if (!FAcoesInco || FAcoesEmpresa != FCodEmp || FAcoesReferencia != wRef) {
    // Created once with the frame as owner and reused afterwards with a new command text.
    if (!FAcoesInco) FAcoesInco = TSQLMGR::CreateMgr(FFrame);
    FAcoesEmpresa = FCodEmp;
    FAcoesReferencia = wRef;
    // BDMRC is 'TRUE' when all seven cash-register values are present. NULLIF(TRIM(...), '') turns
    // a blank species or series into NULL, and a NULL payment or machine type fails its >= 0
    // comparison, so any gap falls to 'FALSE'. Zero is valid for those two, being the index of the
    // first item in their lists.
    TTextoSQL w("SELECT A.*, CASE WHEN NULLIF(TRIM(A.BDESPECIEMRC), '') IS NOT NULL AND NULLIF(TRIM(A.BDSERIEMRC), '') "
                "IS NOT NULL AND A.BDCONDPGTOMRC >= 0 AND A.BDTIPOMAQMRC >= 0 AND A.BDREDZCODTER IS NOT NULL AND "
                "A.BDCODOBSMRC IS NOT NULL AND A.BDCODTERNFCE_CFE IS NOT NULL THEN 'TRUE' ELSE 'FALSE' END AS BDMRC "
                "FROM SP_GET_ACOES_INCONSISTENCIA(");
    w << FCodEmp << ", " << wRef << ") A";
    FAcoesInco->CommandText(w.Texto());
    // These controls are emptied when the plan is read again, before PreencheAcoesAutomatica fills
    // them; in the reverse order the new values would be lost.
    edCodNat->SetText(std::string());
    for (TEdit_Codigo_Search_KVT* e : {edCodTerNotasCanc, edCodTerMod2, edCODTERMRC}) {
      e->SetText(std::string());
      e->Search();
    }
    for (TEdit* e : {edESPECIEMRC, edSERIEMRC, cbCONDPGTOMRC, cbTIPOMAQMRC, edCODOBSMRC}) e->SetText(std::string());
  }
  // The same rules as the importer's own unattended controls (every cash-register value or none).
  FImportacaoSped->SetAcoesInconsistenciaDAO(FAcoesInco);
  // Done at each call, also when company and month are unchanged and the query was not read again.
  FImportacaoSped->PreencheAcoesAutomatica(FAcoesInco);
  // Dates are ignored when neither end is given; the importer then accepts documents of any date
  // and skips its comparison with the file's period. With one end given, both are handed over as
  // they stand.
  if (FDataIni.Value <= 0 && FDataFim.Value <= 0) {
    FImportacaoSped->SetIgnoraData(true);
  } else {
    FImportacaoSped->SetDataIni(FDataIni);
    FImportacaoSped->SetDataFim(FDataFim);
  }
}

}  // namespace escrita
