/*
 * Keeps the transport bill of an exit: it binds the table, moves values between row and screen,
 * checks imported rows and supplies the review query. CreateMgr picks the storage mode once and
 * builds the cargo manager under the same module and import flags. On screen, CarregarDados fills
 * the controls from the row and SetDados writes them back; the controls are pointers lent by the
 * host screen, and loading skips one that was not handed over. In an import the sender is checked
 * row by row, while a bulk session's findings are read back through SQL.
 */
#include "entries/sped/OKA_EMP_TMOVSAICTR.h"

#include "entries/sped/uOKA_EMP_TMOVSAICARTR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

TOKA_EMP_TMOVSAICTRMGR* TOKA_EMP_TMOVSAICTRMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                          bool prIntegracao, bool prHugeFileForTpIntegracao) {
  // The session table is an import's only.
  prHugeFileForTpIntegracao = prHugeFileForTpIntegracao && prIntegracao;
  TLigacaoTabela wLigacao = LigacaoTabela("OKA_EMP_TMOVSAICTR", prCad, prIntegracao, prHugeFileForTpIntegracao, "",
                                          "tbOKA_EMP_TMOVSAICTR");
  // One row per exit: kept in memory and saved with the exit, with no numbered column.
  if (!prIntegracao && prMemory) wLigacao.TypePost = tpMemory;
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSAICTRMGR>(prOwner, wLigacao);
  // The bill is the owner, so the cargo manager is freed with it. Its memory flag is fixed to
  // true, whatever prMemory says for the bill itself.
  w->FCargaTransportada =
      TOKA_EMP_TMOVSAICARTRMGR::CreateMgr(w, prCad, true, prIntegracao, prHugeFileForTpIntegracao);
  if (prIntegracao) {
    w->SetFieldsContainerName("FCConhecTranspSintegra");
    if (!prHugeFileForTpIntegracao)
      w->CommandText(
          "select OKA_EMP_TMOVSAICTR.*, null as bdALTREMETENTE, cast(null as varchar(100)) as bdNOMETER, "
          "Cast(null as Varchar(18)) as bdCNPJ from OKA_EMP_TMOVSAICTR where bdCODEMP is null");
  }
  return w;
}

TOKA_EMP_TMOVSAICTRMGR::~TOKA_EMP_TMOVSAICTRMGR() {
  FCargaTransportada = nullptr;  // freed with the bill, its owner
  FREMETENTE_MGR = nullptr;
  FCIFFOB_MGR = nullptr;
  FVLRPEDAGIO_MGR = nullptr;
}

bool TOKA_EMP_TMOVSAICTRMGR::Inicializa() {
  TOKA_EMP_TMOVSAICTR::Inicializa();
  // Only the screen pointers are reset. FCargaTransportada is left alone, so the link set by
  // CreateMgr is not lost.
  FREMETENTE_MGR = nullptr;
  FCIFFOB_MGR = nullptr;
  FVLRPEDAGIO_MGR = nullptr;
  return true;
}

// The inherited checks run even without a list to fill. This level adds at most one item per row:
// a sender of 0 or below counts as not given and never reaches the server, while sender 45 is
// looked up there, with one call for each such row.
void TOKA_EMP_TMOVSAICTRMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVSAICTR::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista) return;
  const TListaPK wChave = GetObjListaPK();
  const std::string wPrefixo = "Conhecimento de transporte - chave " + QuotedStr(IntToStr(GetCHAVE()));
  const int64_t wRemetente = GetREMETENTE().AsInt64Def();
  if (wRemetente > 0) {
    auto wCliente = TDataSnapUtil::CriaMetodosClient<TKVTMetodosClient>(&Conexao());
    if (!TKVTMetodosClient::LeParticipanteValido(
            wCliente->GetParticipanteIsValido(static_cast<int>(wRemetente), GetSessaoTable("TTERCEIROMGR"), "")))
      prLista->Add_Atencao(wPrefixo + ": remetente não existente na base ou inconsistente!", false, &wChave);
  } else {
    prLista->Add_Atencao(wPrefixo + ": remetente não informado.", false, &wChave);
  }
}

// Without the session table there are no staged rows to copy, so success is returned at once.
bool TOKA_EMP_TMOVSAICTRMGR::GravaTemporarioNaBase() {
  if (!GetHugeFileForTpIntegracao()) return true;
  return TOKA_EMP_TMOVSAICTR::GravaTemporarioNaBase();
}

std::string TOKA_EMP_TMOVSAICTRMGR::GetCamposVinculo() { return "BDREMETENTE"; }

std::string TOKA_EMP_TMOVSAICTRMGR::GetDeleteHugeFileForTpIntegracao() { return std::string(); }

// The joins are inner: a finding shows up only when its code is in TINCONSISTENCIAS and its exit
// is staged under the same session, company and key.
std::string TOKA_EMP_TMOVSAICTRMGR::GetSQLInconsistencias() {
  return "SELECT I.BDSESSAO, I.BDCODEMP, I.BDCHAVE, "
         "('Conhecimento de transporte - chave '||I.BDCHAVE||': '||INCO.BDDESCRICAO) BDDESCRICAO, "
         "mov.BDCHAVENFE, mov.BDMODELO, 'SAI' AS PREFMOV, mov.bdSERIE, mov.BDNUMDOCINI, mov.BDDATAEMISSAO "
         "FROM OKA_INCON_TMOVSAI I "
         "JOIN TINCONSISTENCIAS INCO ON (INCO.BDCODINCONSISTENCIA = I.BDCODINCONSISTENCIA) "
         "JOIN TMP_OKA_EMP_TMOVSAI_TEMP mov ON (mov.BDCODEMP = I.BDCODEMP AND mov.BDCHAVE = I.BDCHAVE AND "
         "mov.BDSESSAO = I.BDSESSAO) "
         "WHERE I.BDSESSAO = " +
         IntToStr(GetSessaoImp()) + " AND I.BDTIPOINCON = 17";
}

void TOKA_EMP_TMOVSAICTRMGR::CarregarDados() {
  if (IsEmpty()) return;
  if (FREMETENTE_MGR) {
    const Variant wRemetente = GetREMETENTE();
    // A null sender becomes a blank edit rather than 0, and the search runs in both cases, so it
    // also follows a change to a row without sender.
    SetTextoEdit(FREMETENTE_MGR, wRemetente.IsNull() ? std::string() : IntToStr(wRemetente.AsInt64()));
    SearchEdit(FREMETENTE_MGR);
  }
  if (FCIFFOB_MGR) FCIFFOB_MGR->SetItemIndex(GetCIFFOB());
  if (FVLRPEDAGIO_MGR) SetTextoEdit(FVLRPEDAGIO_MGR, GetVLRPEDAGIO().ToFixed(2));
}

void TOKA_EMP_TMOVSAICTRMGR::SetDados() {
  EditaOuIncluiLinha();
  if (getEditCODEMP()) SetCODEMP(GetInteiroEdit(getEditCODEMP()));
  if (getEditCHAVE()) SetCHAVE(GetInteiroEdit(getEditCHAVE(), 0));
  // An emptied or zero sender keeps the sender stored before.
  if (const Variant wRemetente = GetValorEdit(FREMETENTE_MGR); !wRemetente.IsNull() && wRemetente.AsInt64() != 0)
    SetREMETENTE(wRemetente);
  if (FCIFFOB_MGR) SetCIFFOB(FCIFFOB_MGR->ItemIndex());
  if (FVLRPEDAGIO_MGR) {
    const std::string wTexto = Trim(FVLRPEDAGIO_MGR->Text());
    // A blank toll is stored as zero, so clearing this edit does replace the old value, unlike
    // clearing the sender.
    SetVLRPEDAGIO(wTexto.empty() ? Currency() : Currency::Parse(wTexto));
  }
}

void TOKA_EMP_TMOVSAICTRMGR::Show(TComponent* prSender) {
  TDAOFactory* wPai = GetParent();
  if (!wPai || wPai->GetState() == sdBrowserDAO) return;
  // Set before the inherited Show, which is given no form name in its arguments.
  SetNomeForm("TfrDadosSintegraCTR");
  TDadosComplementaresPadraoSpedMGR::Show(prSender);
}

void TOKA_EMP_TMOVSAICTRMGR::ShowGridImportacao(TComponent* prSender, TComponent* prCDS) {
  if (IsEmpty()) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_ConhecTranspSintegra", prSender ? prSender : Owner(),
                                      {TObjetoTela(this), TObjetoTela(prCDS)});
}

}  // namespace escrita
