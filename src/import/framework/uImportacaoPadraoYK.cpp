#include "import/framework/uImportacaoPadraoYK.h"

#include <string>
#include <vector>

#include "platform/kvt/Ambiente.h"

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "import/cte/uXMLImportCTe.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/framework/uUtilImportacao_Variantes_Treeview.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/nfse/uImportacaoNFSePadraoDBMgr.h"
#include "import/nfse/uObjNFSeImport.h"
#include "import/other/uImportadoresDocumentos.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/ComboBox_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/MaskEdit_Search.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/uEditData.h"

namespace escrita {

namespace uImportacaoPadraoYK_ {

bool FamiliaNFe(TTipoDocumentoXML prTipo) {
  return prTipo == tdNFe || prTipo == tdNFCe || prTipo == tdNF3e || prTipo == tdNFCom;
}

// The types whose importers take a nature and a participant.
bool ComNaturezaParticipante(TTipoDocumentoXML prTipo) {
  return FamiliaNFe(prTipo) || prTipo == tdCFe || prTipo == tdCTe;
}

}  // namespace uImportacaoPadraoYK_

using namespace uImportacaoPadraoYK_;

TImportacaoPadraoYK::TImportacaoPadraoYK(TComponent* prOwner, TTipoDocumentoXML prTipo, bool prPulvoKVT, bool prTrovo,
                                         bool prChamarTreeview, int prTipoProcesso)
    : TImportacaoPadraoKVT(prOwner, prTipo, prPulvoKVT, prTrovo, prChamarTreeview, prTipoProcesso) {
  FOKA_BASE_TACOESINCONSMGR = TOKA_BASE_TACOESINCONSMGR::CreateMgr(this, true);
}

// Built controls, the options manager, the importer and the utility are components of the facade.
TImportacaoPadraoYK::~TImportacaoPadraoYK() {
  if (FImportadorCriado && FImportadorCriado->Owner() != this) FImportadorCriado->RemoveFreeNotification(this);
}

void TImportacaoPadraoYK::Notification(TComponent* prComponent, TOperation prOperation) {
  TImportacaoPadraoKVT::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FImportadorCriado) FImportadorCriado = nullptr;
}

TOKA_BASE_TACOESINCONSMGR* TImportacaoPadraoYK::GetOKA_BASE_TACOESINCONSMGR() {
  if (!FOpcoesLidas) {
    FOpcoesLidas = true;
    TTextoSQL w("select * from OKA_BASE_TACOESINCONS where BDCODPLANOINCONS = "
                "(select BDCODPLANOINCONS from TEMPRESAS where BDCODEMP = ");
    w << FCodEmp << ")";
    FOKA_BASE_TACOESINCONSMGR->CommandText(w.Texto());
  }
  return FOKA_BASE_TACOESINCONSMGR;
}

std::string TImportacaoPadraoYK::Opcao(const char* prColuna) {
  TOKA_BASE_TACOESINCONSMGR* m = GetOKA_BASE_TACOESINCONSMGR();
  if (m->IsEmpty()) return {};
  m->First();
  TField* f = m->FindField(prColuna);
  return f && !f->IsNull() ? Trim(f->AsString()) : std::string();
}

void TImportacaoPadraoYK::ConfiguracaoAusente(const std::string& prMensagem) {
  if (!PulvoFree) throw EInformativo(prMensagem);
  DlgWarOk(prMensagem);
}

TMaskEdit_Search* TImportacaoPadraoYK::GetEditCodNat() {
  if (FEditCodNat) return FEditCodNat;
  if (!ComNaturezaParticipante(FTipoDocPulvo)) return nullptr;
  const std::string wNat = Opcao("BDSAICFOPNCAD");
  if (FTipoDocPulvo == tdCFe && wNat.empty())
    ConfiguracaoAusente("Não foi configurado nenhuma CFOP no plano de ação de inconsistência para CF-e.");
  _FEditCodNat = new TMaskEdit_Search(this);
  _FEditCodNat->SetText(wNat);
  return FEditCodNat = _FEditCodNat;
}

TEdit_Codigo_Search_KVT* TImportacaoPadraoYK::GetEditParticipante() {
  if (FEditParticipante) return FEditParticipante;
  if (!ComNaturezaParticipante(FTipoDocPulvo)) return nullptr;
  const std::string wTer = Opcao("BDCODTERNFCE_CFE");
  if ((FTipoDocPulvo == tdNFCe || FTipoDocPulvo == tdCFe) && wTer.empty())
    ConfiguracaoAusente("Não foi configurado nenhum participante no plano de ação de inconsistência para ^NFC-e/^CF-e.");
  _FEditParticipante = new TEdit_Codigo_Search_KVT(this);
  if (!wTer.empty()) _FEditParticipante->SetValor(StrToIntDef(wTer, 0));
  return FEditParticipante = _FEditParticipante;
}

TComboBox_Padrao_KVT* TImportacaoPadraoYK::ComboFrete(TComboBox_Padrao_KVT*& prHost, TComboBox_Padrao_KVT*& prConstruido,
                                                      const char* prColuna) {
  if (prHost) return prHost;
  if (FTipoDocPulvo != tdCTe) return nullptr;
  const std::string wModo = Opcao(prColuna);
  if (wModo.empty())
    throw EInformativo("Não foi configurado nenhuma modalidade de frete no plano de ação de inconsistência para ^CF-e.");
  prConstruido = new TComboBox_Padrao_KVT(this);
  prConstruido->Items()->Add("CIF");
  prConstruido->Items()->Add("FOB");
  prConstruido->SetItemIndex(StrToIntDef(wModo, -1));
  return prHost = prConstruido;
}

TComboBox_Padrao_KVT* TImportacaoPadraoYK::GetComboModFreteEnt() {
  return ComboFrete(FEditModFreteEnt, _FEditModFreteEnt, "BDCODMODFRETEENT");
}

TComboBox_Padrao_KVT* TImportacaoPadraoYK::GetComboModFreteSai() {
  return ComboFrete(FEditModFreteSai, _FEditModFreteSai, "BDCODMODFRETESAI");
}

TComponent* TImportacaoPadraoYK::GetImportadorCriado() {
  if (FImportador) return FImportador;
  if (FImportadorCriado) return FImportadorCriado;
  if (FamiliaNFe(FTipoDocPulvo)) {
    FImportadorCriado = new TXMLImportNFe(this);
  } else if (FTipoDocPulvo == tdCFe) {
    auto* w = TImportacaoSATCFeMGR::CreateMgr(this);
    w->SetChamarThreeview(FChamarTreeview);
    FImportadorCriado = w;
  } else if (FTipoDocPulvo == tdCTe) {
    FImportadorCriado = new TXMLImportCTe(this);
  } else if (FTipoDocPulvo == tdSped || FTipoDocPulvo == tdSpedFiscal) {
    FImportadorCriado = TImportacaoSpedMGR::CreateMgr(this);
  } else if (FTipoDocPulvo == tdNFSe && (FTipoProcesso == tpOmie || FTipoProcesso == tpNibo)) {
    auto* w = TImportacaoLancamentoServicoMGR::CreateMgr(this);
    if (FTipoProcesso == tpNibo) {
      // A Nibo partner's importer belongs to the facade's owner (the facade is told when it goes).
      w->SetTipoParceiro(TipNibo);
      if (Owner()) {
        Owner()->InsertComponent(w);
        w->FreeNotification(this);
      }
    }
    FImportadorCriado = w;
  } else if (FTipoDocPulvo == tdNFSe) {
    FImportadorCriado = TImportacaoNFSePadraoDBMgr::CreateMgr(this);
  } else if (FTipoDocPulvo == tdDuplicatas) {
    FImportadorCriado = TImportacaoDuplicatasMGR::CreateMgr(this);
  }
  return FImportadorCriado;
}

IImportacaoKVT* TImportacaoPadraoYK::GetClasseImportacao() {
  if (IImportacaoKVT* w = TImportacaoPadraoKVT::GetClasseImportacao()) return w;
  return dynamic_cast<IImportacaoKVT*>(GetImportadorCriado());
}

void TImportacaoPadraoYK::SetDadosEspecificos() {
  TImportacaoPadraoKVT::SetDadosEspecificos();
  TComponent* wImp = GetImportadorCriado();
  if (FTipoDocPulvo == tdCTe) {
    // Both freight modes are required before anything is handed.
    const int wEnt = GetComboModFreteEnt()->ItemIndex();
    const int wSai = GetComboModFreteSai()->ItemIndex();
    if (auto* t = dynamic_cast<TXMLImportCTe*>(wImp)) {
      t->SetEditModFreteEnt(wEnt);
      t->SetEditModFreteSai(wSai);
      // An empty edit keeps what the caller handed the importer.
      if (TEdit_Codigo_Search_KVT* e = GetEditParticipante(); e && e->GetCodigo() > 0) t->SetEditCodTer(e->GetCodigo());
      if (TMaskEdit_Search* e = GetEditCodNat(); e && StrToIntDef(SoNumeros(e->Text()), 0) > 0)
        t->SetEditCodNat(StrToIntDef(SoNumeros(e->Text()), 0));
      if (FCodEmp > 0) t->SetEmpresa(FCodEmp);
      t->setTipoImportacaoAutomatica(FTipoImportacaoAutomatica);
      t->SetAcoesInconsistenciaDAO(GetOKA_BASE_TACOESINCONSMGR());
      if (!FDiretorioArquivos.empty()) {
        t->FListaArquivos.clear();
        for (const TArquivoDiretorio& a : FDiretorioArquivos) t->FListaArquivos.push_back({a.FTexto, "", a.FIDPulvo});
      }
    }
  }
  if (auto* c = dynamic_cast<TImportacaoSATCFeMGR*>(wImp); c && FTipoDocPulvo == tdCFe) {
    if (TMaskEdit_Search* e = GetEditCodNat()) c->SetCodNat(StrToIntDef(SoNumeros(e->Text()), 0));
    if (TEdit_Codigo_Search_KVT* e = GetEditParticipante()) c->SetTer(e->GetCodigo());
    if (FCodEmp > 0) c->SetCodEmp(FCodEmp);
    c->setTipoImportacaoAutomatica(FTipoImportacaoAutomatica);
    // The files of the run, each with the integer that names its original key in a re-import.
    if (!FDiretorioArquivos.empty()) {
      std::vector<TImportacaoSATCFeMGR::TArquivoCFe> wLista;
      for (const TArquivoDiretorio& a : FDiretorioArquivos) wLista.push_back({a.FTexto, a.FIDPulvo, {}});
      c->SetListaArquivos(std::move(wLista));
    }
  }
  if (auto* p = dynamic_cast<TImportacaoSpedMGR*>(wImp); p && FTipoDocPulvo == tdSpedFiscal &&
                                                         FTipoImportacaoAutomatica == tiaTrovo)
    p->SetAcoesInconsistenciaDAO(GetOKA_BASE_TACOESINCONSMGR());
  if (auto* n = dynamic_cast<TXMLImportNFe*>(wImp); n && FamiliaNFe(FTipoDocPulvo)) {
    // The nature's digits, without the edit's mask.
    if (TMaskEdit_Search* e = GetEditCodNat()) n->SetCodNat(StrToIntDef(SoNumeros(e->GetTextSemMask()), 0));
    if (TEdit_Codigo_Search_KVT* e = GetEditParticipante()) n->SetTer(e->GetCodigo());
    n->SetModelo(FTipoDocPulvo);
    if (FCodEmp > 0) n->SetEmpresa(FCodEmp);
    n->setTipoImportacaoAutomatica(FTipoImportacaoAutomatica);
    // The files of the run, each with what the run will learn of it.
    std::vector<TArquivoXMLImportacao> wArquivos;
    for (const TArquivoDiretorio& a : FDiretorioArquivos) {
      auto wDados = std::make_shared<TDadosXMLTorvane>();
      wDados->wcaminho = a.FTexto;
      wArquivos.push_back({a.FTexto, a.FIDPulvo, wDados});
    }
    if (!wArquivos.empty()) n->SetListaArquivos(wArquivos);
    n->SetAcoesInconsistenciaDAO(GetOKA_BASE_TACOESINCONSMGR());
    n->SetPagamento(FPagamento);
    if ((FTipoDocPulvo == tdNFe || FTipoDocPulvo == tdNFCe) && FEditDataExtemporanea)
      n->SetDataExtemporanea(FEditDataExtemporanea->GetData());
    if (FTipoImportacaoAutomatica == tiaPulvo) n->FLancEntEmissaoPropria = SameText(Opcao("BDLANNFEEMITIDA"), "TRUE");
    // A run without a screen keeps its entries in the run's session until the review, not in memory:
    // the command line, the scheduler and the headless review of an attended process alike.
    n->SetEntradasNaSessao(!FChamarTreeview);
  }
}

void TImportacaoPadraoYK::GetDadosEspecificos() {
  TImportacaoPadraoKVT::GetDadosEspecificos();
  TComponent* wImp = GetImportadorCriado();
  if (auto* n = dynamic_cast<TXMLImportNFe*>(wImp); n && FamiliaNFe(FTipoDocPulvo)) {
    FCNPJDestinatario = n->FCNPJDestinatario;
    FCNPJEmitente = n->FCNPJEmitente;
    FDataDFE = n->FDataDFe;
    FTipoNFe = n->FTipoNFe;
    // Each file tells the access key of the document it held.
    const auto& wLidos = n->GetListaArquivos();
    for (size_t i = 0; i < FDiretorioArquivos.size() && i < wLidos.size(); ++i)
      if (wLidos[i].FDados && wLidos[i].FCaminho == FDiretorioArquivos[i].FTexto) FDiretorioArquivos[i].FDados = wLidos[i].FDados;
  } else if (auto* t = dynamic_cast<TXMLImportCTe*>(wImp); t && FTipoDocPulvo == tdCTe) {
    FCNPJDestinatario = t->FCNPJEntrada;
    FCNPJEmitente = t->FCNPJEmitente;
    FDataDFE = t->FDataDFe;
  } else if (auto* c = dynamic_cast<TImportacaoSATCFeMGR*>(wImp); c && FTipoDocPulvo == tdCFe) {
    FCNPJEmitente = c->FCNPJEmitente;
    FDataDFE = c->FDataDFE;
  }
}

void TImportacaoPadraoYK::ChamaUnMarshallObj(const nlohmann::json& prJSON, TListaPessoasNFSe& prPessoas,
                                             TListaNotasNFSe& prNotas) {
  pUnMarshallJSONNFSe(prJSON, prPessoas, prNotas, "");
}

std::string TImportacaoPadraoYK::GetDicionarioChaves() {
  auto* c = dynamic_cast<TImportacaoSATCFeMGR*>(GetImportadorCriado());
  return c ? c->GetDicionarioChaves() : std::string("{}");
}

TUtilImportacao_Padrao_Treeview* TImportacaoPadraoYK::GetUtilImportacao() {
  if (TUtilImportacao_Padrao_Treeview* w = TImportacaoPadraoKVT::GetUtilImportacao()) return w;
  if (FTipoDocPulvo == tdNFSe) {
    // The NFS-e managers review their own runs, by screen or without one; the runs of the
    // scheduler and of the capture service are confirmed here.
    auto* i = dynamic_cast<TImportacaoNFSeMGR*>(GetImportadorCriado());
    if (!i || (FTipoImportacaoAutomatica != tiaTrovo && FTipoImportacaoAutomatica != tiaPulvo)) return nullptr;
    if (!i->ExisteRegistroParaImportar()) return nullptr;
    // The facade's own utility: the manager that staged the rows may be freed by its next run.
    if (!FUtilCriado) FUtilCriado = new TUtilImportacao_Padrao_YK_Treeview(this);
    FUtilCriado->SetListaDAO(i->PreencheListaDao());
    FUtilCriado->SetInconsistencias(i->GetInconsistenciasKVT());
    return FUtilCriado;
  }
  if (FTipoDocPulvo == tdDuplicatas) {
    // The installment manager leaves its staged rows to the facade's review (a run stopped by a
    // line it could not read, or cancelled, confirms nothing).
    auto* i = dynamic_cast<TImportacaoDuplicatasMGR*>(GetImportadorCriado());
    if (!i || i->GetInterrompido() || i->GetCancelado()) return nullptr;
    // With a screen the host's review confirms; without one the utility confirms here.
    if (FChamarTreeview) {
      i->AbreTelaRevisao();
      return nullptr;
    }
    if (!i->ExisteRegistroParaImportar()) return nullptr;
    if (!FUtilCriado) FUtilCriado = new TUtilImportacao_Padrao_YK_Treeview(this);
    FUtilCriado->SetListaDAO(i->PreencheListaDao());
    FUtilCriado->SetInconsistencias(i->GetInconsistenciasKVT());
    return FUtilCriado;
  }
  if (FamiliaNFe(FTipoDocPulvo)) {
    auto* i = dynamic_cast<TXMLImportNFe*>(GetImportadorCriado());
    if (!i || i->GetSomenteLeitura() || !i->ExisteRegistroParaImportar()) return nullptr;
    // With a screen the host's review confirms; without one the utility confirms here.
    if (FChamarTreeview) {
      i->ChamaProcessoTreeView();
      return nullptr;
    }
    if (!FUtilCriado) FUtilCriado = new TUtilImportacao_NFe_Treeview(this);
    FUtilCriado->SetListaDAO(i->PreencheListaDao());
    FUtilCriado->SetInconsistencias(i->GetInconsistenciasKVT());
    return FUtilCriado;
  }
  if (FTipoDocPulvo == tdCTe) {
    auto* i = dynamic_cast<TXMLImportCTe*>(GetImportadorCriado());
    if (!i || i->GetSomenteLeitura() || !i->ExisteRegistroParaImportar()) return nullptr;
    if (FChamarTreeview) {
      i->ChamaProcessoTreeView();
      return nullptr;
    }
    if (!FUtilCriado) FUtilCriado = new TUtilImportacao_CTe_Treeview(this);
    FUtilCriado->SetListaDAO(i->PreencheListaDao());
    FUtilCriado->SetInconsistencias(i->GetInconsistenciasKVT());
    return FUtilCriado;
  }
  if (FTipoDocPulvo == tdCFe) {
    // With a screen the importer opened the host's review itself; without one the utility confirms.
    auto* i = dynamic_cast<TImportacaoSATCFeMGR*>(GetImportadorCriado());
    if (!i || FChamarTreeview || i->GetSomenteLeitura() || !i->ExisteRegistroParaImportar()) return nullptr;
    if (!FUtilCriado) FUtilCriado = new TUtilImportacao_Sped_Treeview(this);
    FUtilCriado->SetListaDAO(i->PreencheListaDao());
    FUtilCriado->SetInconsistencias(i->GetInconsistenciasKVT());
    return FUtilCriado;
  }
  if (FTipoDocPulvo != tdTerceiro && FTipoDocPulvo != tdParticipanteNota) return nullptr;
  if (!FUtilCriado) {
    FUtilCriado = new TUtilImportacao_Sped_Treeview(this);
    if (auto* i = dynamic_cast<IImportacaoKVT*>(GetImportadorCriado()))
      FUtilCriado->SetListaDAO(i->GetListaDAOImportacao());
  }
  return FUtilCriado;
}

}  // namespace escrita
