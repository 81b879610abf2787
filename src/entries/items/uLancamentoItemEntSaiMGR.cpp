// The goods item manager shared by incoming and outgoing item lines: the accounting-value check
// of imported items, the rate differential, the company's anticipation kind and state, the running
// FCP-ST of the product lines and the CST/CTR detail screen.

#include <memory>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "core/uUtil_YK.h"
#include "core/uYKTypes.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"
#include "entries/taxes/uOKA_EMP_TAJUICMSE115.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"
#include "entries/items/uLancamentoItemEntSaiDB.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uLancamentoItemEntSaiMGR_ {

// Comparisons below go through this rounding, so a fraction left by a multiplication does not make
// two equal amounts differ.
Currency A2(Currency prValor) { return GetArredonda(prValor); }

// A currency column that may be missing from the dataset (0 then).

}  // namespace uLancamentoItemEntSaiMGR_

using namespace uLancamentoItemEntSaiMGR_;

TLancamentoItemEntSaiMGR::~TLancamentoItemEntSaiMGR() {
  FTerceiroDAO = nullptr;  // not owned
}

// The datasets held here are other components that may be destroyed first. Clearing the pointer on
// removal keeps the null tests of the later methods valid; a stale pointer would pass them and be
// read.
void TLancamentoItemEntSaiMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TLancamentoItemEntSai::Notification(prComponent, prOperation);
  // An insertion changes nothing here; only a removal has to drop pointers.
  if (prOperation != opRemove) return;
  if (prComponent == FDaoEmpresa) FDaoEmpresa = nullptr;
  if (prComponent == FDiferencialAliquota) FDiferencialAliquota = nullptr;
  if (prComponent == FDiferencialAliquotaPR) FDiferencialAliquotaPR = nullptr;
  if (prComponent == FTOL_OKA_EMP_TMOVPADRAOE115DAO) FTOL_OKA_EMP_TMOVPADRAOE115DAO = nullptr;
  if (prComponent == FOKA_EMP_TAJUICMSE115DAO) FOKA_EMP_TAJUICMSE115DAO = nullptr;
}

// The entry header is searched first and the item itself second. An empty dataset, or one without
// the column, passes the search on, and 0 is the answer when neither has it.
int TLancamentoItemEntSaiMGR::GetSituacaoNota() {
  for (TDAOFactory* d : {GetParent(), static_cast<TDAOFactory*>(this)}) {
    if (!d || d->IsEmpty()) continue;
    if (TField* f = d->FindField("BDCODSITNF")) return f->AsInteger();
  }
  return 0;
}

// Adds two checks to the inherited ones: the ICMS parts and the IPI parts must each add up to the
// accounting value. A mismatch first needs an answer to "import anyway?"; only a "no" leads to a
// warning and to the inconsistent mark. Nothing is rejected here.
void TLancamentoItemEntSaiMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TLancamentoItemEntSai::GetInconsistenciaRegistroDAO(prLista);
  // The direction comes from the class name, and it decides the wording, the configuration column
  // and the extra ICMS parts.
  const bool wSaida = InheritsFrom("TLancamentoItemSaidaMGR");
  const std::string wTipo = wSaida ? "saída" : "entrada";
  const int wSituacao = GetSituacaoNota();
  // Situations 6 and 7 exempt the item from both sums, since its parts need not add up to the
  // accounting value there.
  const bool wComplementar = wSituacao == 6 || wSituacao == 7;
  const Currency wContabil = A2(GetVLRCONTAB());
  const Currency wOutrosImp = GetOUTROSIMP();
  const std::string wItem = "Item - chave " + std::to_string(GetCHAVE()) + ", ordem " + std::to_string(GetORDEM());

  // The answer of the run: the company's import actions when set, else the question, once.
  auto wResposta = [&](int& prResposta, const char* prColunaEnt, const char* prColunaSai, const std::string& prPergunta) {
    // Zero means not answered yet. The answer is kept in a field of the manager, one for ICMS and
    // one for IPI, so later items with the same mismatch reuse it without asking again.
    if (prResposta != 0) return;
    // A configured action comes before the dialog, so a company with import actions set runs
    // without questions.
    if (FOKA_BASE_TACOESINCONSMGR && !FOKA_BASE_TACOESINCONSMGR->IsEmpty()) {
      prResposta = FOKA_BASE_TACOESINCONSMGR->GetConfBool(wSaida ? prColunaSai : prColunaEnt, mrYes, mrNo);
      return;
    }
    prResposta = MessageDlgKVT(prPergunta, mtInformation, TMsgDlgButtons{mbYes, mbNo}, 0, {"&Sim", "&Não"});
  };
  auto wAtencao = [&](const std::string& prMensagem) {
    // The list is optional: without one the warning text is lost, but the item is still marked
    // below.
    if (prLista) {
      const TListaPK wPK = GetObjListaPK();
      prLista->Add_Atencao(prMensagem, false, &wPK, ciNenhum, nullptr, GetChaveSpedParent());
    }
    SetLancOnLineInconsistente(true);
  };

  // ICMS: base + exempt + other + other taxes + FCP withheld (+ ST when the nature keeps it apart).
  Currency wICMS = A2(GetBASEICMS()) + A2(GetISENTASICMS()) + A2(GetOUTRASICMS()) + A2(wOutrosImp) + A2(GetFCPRETIDO());
  if (GetNaoSomarSTIsentasOutras(GetCODNAT())) wICMS += A2(GetVLRST());
  // The two directions keep the ST amounts in different places: outgoing items in the withheld-tax
  // aggregate, incoming items in columns of their own row.
  if (wSaida) {
    if (TDAOFactory* r = GetDaoAgregado("TOKA_EMP_TMOVIMPRETSPPADRAODBMGR"); r && !r->IsEmpty())
      wICMS += r->CampoMoeda("bdIMPSUBSTITUTO") + r->CampoMoeda("bdIMPSUBSTITUIDO");
  } else {
    wICMS += A2(CampoMoeda("bdICMSRETENT")) + A2(CampoMoeda("bdVALNTRIBST"));
  }
  // Example: base 100.00, exempt 20.00 and nothing else give 120.00, so an accounting value of
  // 120.00 passes and 119.99 raises the question.
  if (A2(wICMS) != wContabil && !wComplementar) {
    // This flag changes only the wording of the messages; other taxes are in the sum either way.
    const bool wComOutros = wOutrosImp > Currency();
    wResposta(FImportaNotaVlrContabDif_ICMS, "BDENTIMPICMSDIF", "BDSAIIMPICMSDIF",
              "Há nota de " + wTipo + " com valor de (Base de ICMS + isentas + outras" +
                  (wComOutros ? " + outros impostos" : "") + " + valor de ST" + ") diferente do valor contábil!\r" +
                  "Deseja importar?");
    // A "yes" leaves the item unmarked and adds no warning.
    if (FImportaNotaVlrContabDif_ICMS == mrNo)
      wAtencao(wItem + (wComOutros ? ":(base ICMS + isentas + outras + outros impostos) não confere com o valor contábil!"
                                   : ":(base ICMS + isentas + outras) não confere com o valor contábil!"));
  }

  // IPI: base + value + exempt + other, only when there is any.
  const Currency wIPI = A2(GetBASEIPI()) + A2(GetVLRIPI()) + A2(GetISENTASIPI()) + A2(GetOUTRASIPI());
  // A sum of zero means the item has no IPI to compare, so it passes even with a positive
  // accounting value.
  if (wIPI > Currency() && A2(wIPI) != wContabil && !wComplementar) {
    wResposta(FImportaNotaVlrContabDif_IPI, "BDENTIMPIPIDIF", "BDSAIIMPIPIDIF",
              "Há nota de " + wTipo + " com valor de (Base de IPI + valor + isentas + outras) diferente do valor contábil!\r" +
                  "Deseja importar?");
    if (FImportaNotaVlrContabDif_IPI == mrNo)
      wAtencao(wItem + ":(base IPI + valor + isentas + outras) não confere com o valor contábil!");
  }
}

std::string TLancamentoItemEntSaiMGR::GetIndexFieldNamesEspecifico() {
  // The condition groups as (import and not huge file). Only then does the order column join the
  // index, which lets an item be found by key and order among the rows of an import.
  return GetTypePost() == tpIntegracao && !GetHugeFileForTpIntegracao() ? "BDCODEMP;BDCHAVE;BDORDEM"
                                                                        : "BDCODEMP;BDCHAVE";
}

// Takes the newest parameter row whose reference is not after the one asked for. With rows at
// references 10 and 20, asking for 15 reads row 10. No row, or an empty kind, gives 2, which
// GetDifAliqEstado takes as "ask the state".
int TLancamentoItemEntSaiMGR::GetDifAliqEmpresa(int prEmpresa, int prReferencia) {
  TTextoSQL w("select first 1 coalesce(BDTIPODIF, 2) BDTIPODIF, BDREFEMP FROM OKA_BASE_TEMPPARINTEG WHERE BDCODEMP = ");
  w << prEmpresa << " and BDREFEMP <= " << prReferencia << " order by BDREFEMP desc";
  std::unique_ptr<TSQLMGR> Q(TSQLMGR::CreateMgr(nullptr));
  Q->CommandText(w.Texto());
  if (Q->IsEmpty() || Q->FieldByName("BDTIPODIF").IsNull()) return 2;
  return Q->FieldByName("BDTIPODIF").AsInteger();
}

int TLancamentoItemEntSaiMGR::GetDifAliqEstado(const std::string& prUF, const std::string& /*prInscricao*/,
                                               int prEmpresa, int prReferencia) {
  // The company's own setting wins; only kind 2 goes on to the state table.
  const int wTipo = GetDifAliqEmpresa(prEmpresa, prReferencia);
  if (wTipo != 2) return wTipo;
  // The state abbreviation comes from registry data: a quoted literal, never SQL.
  TTextoSQL w("SELECT BDDIFALIQPOR FROM TUF WHERE BDSIGLAUF = ");
  w.Literal(prUF);
  const auto wLinhas = Conexao().ConsultaSQL(w.Texto());
  // An unknown state gives -1, which matches no case in the switches of the callers and so means
  // no differential.
  if (wLinhas.empty()) return -1;
  return static_cast<int>(wLinhas[0][0].AsInt64Def());
}

// One rule for where company data is read: the company dataset when it is loaded, otherwise the
// company columns carried by the item row. A loaded company dataset without the column gives null
// and does not fall back to the item, so callers must test the result.
TField* TLancamentoItemEntSaiMGR::CampoEmpresa(TDAOFactory* prItem, const char* prCampo) {
  if (FDaoEmpresa && !FDaoEmpresa->IsEmpty()) return FDaoEmpresa->FindField(prCampo);
  if (prItem && !prItem->IsEmpty()) return prItem->FindField(prCampo);
  return nullptr;
}

// Without a company source or the column the answer is 0, the same as a stored 0.
int TLancamentoItemEntSaiMGR::GetTipoAntecipacaoICMSEmpresa(TDAOFactory* prItem) {
  TField* f = CampoEmpresa(prItem, "bdANTECIPICMS");
  return f ? f->AsInteger() : 0;
}

std::string TLancamentoItemEntSaiMGR::GetUFEmpresa(TDAOFactory* prItem) {
  TField* f = CampoEmpresa(prItem, "BDSIGLAUF");
  return f ? f->AsString() : std::string();
}

// Adds one column of a differential dataset, either from its physical table or from the rows in
// memory. An order of 0 or less means the whole entry. With 10.00 on order 1 and 5.00 on order 2,
// order 2 gives 5.00 and order 0 gives 15.00.
Currency TLancamentoItemEntSaiMGR::TotalDiferencial(TDAOFactory* prRows, const char* prColuna, int prOrdem,
                                                    bool prDoBanco) {
  if (!prRows) return Currency();
  Currency w;
  // The stored sum has to filter by company and entry key itself, because the table holds the rows
  // of other entries too.
  if (prDoBanco) {
    TTextoSQL s("select sum(");
    s.Identificador(prColuna) << ") from ";
    s.Identificador(prRows->GetTableNamePhysicist()) << " where BDCODEMP = " << GetCODEMP() << " and BDCHAVE = "
                                                     << GetCHAVE();
    if (prOrdem > 0) s << " and BDORDEM = " << prOrdem;
    const auto l = Conexao().ConsultaSQL(s.Texto());
    // An SQL sum over no rows still returns one row holding null, so both the missing row and the
    // null must be read as zero.
    return l.empty() || l[0][0].IsNull() ? Currency() : l[0][0].AsCurrency();
  }
  // This walk filters by order alone, so it counts on the dataset holding just this entry's rows.
  // It leaves the cursor at the end.
  for (prRows->First(); !prRows->Eof(); prRows->Next())
    if (prOrdem <= 0 || prRows->FieldByName("BDORDEM").AsInteger() == prOrdem)
      w += prRows->FieldByName(prColuna).AsCurrency();
  return w;
}

// The differential kind in force on the entry date picks the source: 0 reads the amount to collect
// of one dataset, 1 the entry rate difference of the other, and any other kind gives zero.
// GetPodeContabilizarDiferencialAliquota makes the same choice, so a new kind must be added to
// both.
Currency TLancamentoItemEntSaiMGR::GetValorDiferencialAliquota(TDAOFactory* prItem, int prOrdem,
                                                               bool prDoBanco) {
  // The company code is read from this dataset below, so without it there is nothing to look up.
  if (!FDaoEmpresa || FDaoEmpresa->IsEmpty()) return Currency();
  TDAOFactory* wItem = prItem ? prItem : this;
  const int wRef = DateToRef(GetDataLan());
  switch (GetDifAliqEstado(GetUFEmpresa(wItem), "", FDaoEmpresa->FieldByName("BDCODEMP").AsInteger(), wRef)) {
    case 0: return TotalDiferencial(FDiferencialAliquotaPR, "BDIMPRECOLHER", prOrdem, prDoBanco);
    case 1: return TotalDiferencial(FDiferencialAliquota, "BDVLRDIFENTALIQ", prOrdem, prDoBanco);
    default: return Currency();
  }
}

// Tells whether the dataset that GetValorDiferencialAliquota would read is usable for the same
// company, state and date.
bool TLancamentoItemEntSaiMGR::GetPodeContabilizarDiferencialAliquota(TDAOFactory* prItem) {
  if (!FDaoEmpresa || FDaoEmpresa->IsEmpty()) return false;
  TDAOFactory* wItem = prItem ? prItem : this;
  const int wRef = DateToRef(GetDataLan());
  // In import mode the dataset counts even while it is not active; on screen it must be open.
  auto wPode = [](TDAOFactory* d) { return d && (d->Active() || d->GetTypePost() == tpIntegracao); };
  switch (GetDifAliqEstado(GetUFEmpresa(wItem), "", FDaoEmpresa->FieldByName("BDCODEMP").AsInteger(), wRef)) {
    case 0: return wPode(FDiferencialAliquotaPR);
    case 1: return wPode(FDiferencialAliquota);
    default: return false;
  }
}

Currency TLancamentoItemEntSaiMGR::GetTotalFCPST(Currency prFCPST, int prOrdemPro, int prChave) {
  if (prChave != FUltimaChaveFCPST) {
    FTotalFCPST = Currency();
    // Without this reset, the first product of the new entry would be skipped when its order
    // equals the last one of the entry before.
    FUltimaOrdemFCPST = 0;
  }
  // An order of 0 or less stands for a row without a product line and adds nothing.
  if (prOrdemPro > 0 && prOrdemPro != FUltimaOrdemFCPST) FTotalFCPST += prFCPST;
  FUltimaChaveFCPST = prChave;
  FUltimaOrdemFCPST = prOrdemPro;
  return FTotalFCPST;
}

void TLancamentoItemEntSaiMGR::ShowDadosSpedLancamentoCST_CTR(TComponent* prSender, TDAOFactory* prCTR) {
  TDAOFactory* wCabecalho = GetParent();
  // The detail screen opens only while the entry is being inserted or edited, not while it is
  // browsed.
  if (!wCabecalho || wCabecalho->GetState() == sdBrowserDAO) return;
  // The movement kind (2 from the exit screen, 1 otherwise) goes as the screen's option.
  const int wTipoMovimento = Owner() && Owner()->ClassName() == "TfrLancamentoSaida" ? 2 : 1;
  TPackagesUtil::CarregaFormParamsObj("TfrDadosSpedLancamentoCST_CTR", prSender, {TObjetoTela(this), TObjetoTela(prCTR)},
                                     nullptr, wTipoMovimento);
}

// Decides whether the withheld INSS of the entry has a payroll posting. The guards come first,
// then the source of the deduction is chosen, and the last step either posts or deletes. A call
// that gets past the guards therefore does one of the two.
void TLancamentoItemEntSaiMGR::PassoFolha(TDAOFactory* prItem) {
  TDAOFactory* I = prItem ? prItem : this;
  if (!FDeducaoINSSMGR) return;
  // An item marked inconsistent leaves the payroll posting as it stands.
  if (Trim(CampoTexto(I, "BDINCONSISTENTE")) == "1") return;
  TDAOFactory* H = GetParent();
  // The header can refuse changes to the payroll note; in that case nothing is posted or deleted.
  if (H && H->InheritsFrom("TLancamentoPadraoMGR") &&
      !static_cast<TLancamentoPadraoMGR*>(H)->GetPodeAlterarHDWF_EMP_TNFCONT())
    return;
  // Each imported entry can have another participant, so the person flag is worked out again from
  // the header document. Outside an import the flag already held is used.
  if (Importando())
    if (TField* f = H ? H->FindField("BDCNPJ") : nullptr) FCPFParticipante = DocumentoPessoaFisica(f->AsString());
  // A validation run, as started by ValidaLancamentosOnline, ends here: the flag above is up to
  // date, but no posting has been touched.
  if (GetValidarLancamento()) return;
  // A save whose screen did not open the entry's deductions goes by the stored ones: an unread
  // deduction is no reason to drop the entry's payroll note.
  TDAOFactory* wDeducao = FDeducaoINSSMGR;
  // Declared outside the block because wDeducao may point into it until the end of the method.
  std::unique_ptr<TSQLMGR> wGravada;
  if (!Importando() && !wDeducao->Active() && H && !H->IsEmpty()) {
    wGravada.reset(TSQLMGR::CreateMgr(nullptr));
    wGravada->SetConexao(&Conexao());
    TTextoSQL w("select * from ");
    w.Identificador(wDeducao->GetTableNamePhysicist());
    w << " where BDCODEMP = " << CampoInteiro(H, "BDCODEMP") << " and BDCHAVE = " << CampoInteiro(H, "BDCHAVE");
    wGravada->CommandText(w.Texto());
    wDeducao = wGravada.get();
  }
  // Posting needs a withheld amount above zero and a participant that is not a natural person. In
  // the other cases the deletion runs, so setting the amount back to zero also clears an earlier
  // posting.
  if (CampoMoeda(wDeducao, "BDRETINSS") > Currency() && !FCPFParticipante)
    pLancRetInss(nullptr, wDeducao);
  else
    ApagarLancamentoFolha();
}

// Counts digits and ignores punctuation, so a formatted and a plain number give the same answer. A
// CPF has 11 digits and a CNPJ has 14; an empty document has none and is not a person.
bool TLancamentoItemEntSaiMGR::DocumentoPessoaFisica(const std::string& prDocumento) {
  int wDigitos = 0;
  for (char c : prDocumento) wDigitos += c >= '0' && c <= '9';
  return wDigitos == 11;
}

// The registered third party comes first and the document typed in the header second. The first
// source that has the column is final, even if its text is empty.
std::string TLancamentoItemEntSaiMGR::DocumentoParticipante() {
  if (FTerceiroDAO && !FTerceiroDAO->IsEmpty())
    if (TField* f = FTerceiroDAO->FindField("BDCGCTER")) return f->AsString();
  if (TDAOFactory* H = GetParent(); H && !H->IsEmpty())
    if (TField* f = H->FindField("BDCNPJ")) return f->AsString();
  return std::string();
}

// A loaded entry header gives its own verdict; otherwise the situation code found by
// GetSituacaoNota is judged.
bool TLancamentoItemEntSaiMGR::NotaCancelada() {
  if (TDAOFactory* H = GetParent(); H && H->InheritsFrom("TLancamentoPadraoMGR") && !H->IsEmpty())
    return static_cast<TLancamentoPadraoMGR*>(H)->getNotaCancelada();
  return TVerificaoNotasCanceladas::IsCancelada(GetSituacaoNota());
}

// A dataset of another class counts as not configured. A missing city column is passed as city 0.
bool TLancamentoItemEntSaiMGR::SimplesNacionalParametrizado(TDAOFactory* prSN, int prTipoLanc) {
  auto* SN = dynamic_cast<TOKA_EMP_TMOVPADRAOSNMGR*>(prSN);
  if (!SN) return false;
  TField* wCid = FindField("BDCODCID");
  return SN->GetParametrizadoEnqFedSimplesNacional(GetCODEMP(), GetCODNAT(), static_cast<TTipoLancamentoYK>(prTipoLanc),
                                                   wCid ? wCid->AsInteger() : 0, 0, std::string(), GetDataLan());
}

// Compares the item with its Simples Nacional rows. It looks for the aggregate by dataset name,
// ends quietly if the check is off or the nature is not configured, then gives at most one
// warning: either the missing configuration row or a base total that differs from the accounting
// value.
void TLancamentoItemEntSaiMGR::VerificaSimplesNacional(TInconsistencias_KVT* prLista, const std::string& prDataSet,
                                                       int prTipoLanc, bool prVerifica) {
  TDAOFactory* SN = nullptr;
  for (TDAOFactory* d : GetAggregates())
    if (d && SameText(d->GetDataSetName(), prDataSet)) {
      SN = d;
      break;
    }
  if (!SN) {
    // A programming fault, told to whoever runs the screen; an information with OK alone never
    // stops an unattended run.
    MessageDlgKVT("Programador.: Faltou setar o agregado do simples nacional!", mtInformation, TMsgDlgButtons{mbOK}, 0,
                  {"&OK"});
    return;
  }
  // The aggregate is looked up before this test, so a screen set up without it is reported even
  // when the check itself is off.
  if (!prVerifica || !SimplesNacionalParametrizado(SN, prTipoLanc)) return;
  Currency wSoma;
  // The walk moves the cursor of the aggregate and leaves it at the end.
  for (SN->First(); !SN->Eof(); SN->Next())
    if (TField* f = SN->FindField("bdVLRBASE")) wSoma += f->AsCurrency();
  auto* wSNMGR = dynamic_cast<TOKA_EMP_TMOVPADRAOSNMGR*>(SN);
  TDAOFactory* wConf = wSNMGR ? wSNMGR->GetDAOConfNatOpeSNExistentes() : nullptr;
  // The nature needs a row flagged as preponderant; other rows of the same nature do not satisfy
  // the check.
  const bool wAchou =
      wConf && wConf->SearchKey("bdCODNAT;bdPREPONDERANTE", {Variant(GetCODNAT()), Variant(std::string("TRUE"))});
  const std::string wItem = "Item - chave " + std::to_string(GetCHAVE()) + ", ordem " + std::to_string(GetORDEM());
  std::string wMensagem;
  // The missing configuration goes first and hides a difference in the total. A cancelled note is
  // excused from the total, but not from the configuration.
  if (!wAchou)
    wMensagem = wItem + ": natureza de operação não está parametrizada com as bases do simples nacional!";
  else if (A2(wSoma) != A2(GetVLRCONTAB()) && !NotaCancelada())
    wMensagem = wItem + ": valor da base do simples nacional não confere com o valor contábil!";
  if (wMensagem.empty()) return;
  if (prLista) {
    const TListaPK wPK = GetObjListaPK();
    prLista->Add_Atencao(wMensagem, false, &wPK, ciNenhum, nullptr, GetChaveSpedParent());
  }
  SetLancOnLineInconsistente(true);
}

// On screen the old adjustments are removed and written anew; an import deletes nothing and only
// adds to its staged rows.
void TLancamentoItemEntSaiMGR::LancaAjusteSpedE115(TDAOFactory* prItem) {
  TDAOFactory* I = prItem ? prItem : this;
  const bool wImportacao = GetTypePost() == tpIntegracao;
  // Incoming items get E115 adjustments only when imported.
  if (!wImportacao && !InheritsFrom("TLancamentoItemSaidaMGR")) return;
  // The deletion must come before the two tests below: a note that has been cancelled, or whose
  // company state no longer qualifies, still has to lose its earlier adjustments.
  if (!wImportacao) ExcluiAjustesE115(I);
  if (NotaCancelada()) return;
  if (UFE115(I) != 23) return;
  // The null pointer makes GravaAjustesE115 create a link manager of its own for the direct save.
  GravaAjustesE115(I, wImportacao ? FTOL_OKA_EMP_TMOVPADRAOE115DAO : nullptr);
}

// The item's physical table decides between the outgoing and the incoming link table. The caller
// owns the object returned, and both callers here hold it in a unique_ptr.
TTOL_OKA_EMP_TMOVPADRAOE115* TLancamentoItemEntSaiMGR::CriaVinculoE115() {
  if (SameText(GetTableNamePhysicist(), "OKA_EMP_TMOVSAIITENS")) return TTOL_OKA_EMP_TMOVSAIE115MGR::CreateMgr(this, false);
  return TTOL_OKA_EMP_TMOVENTE115MGR::CreateMgr(this, false);
}

// Looks for the plan in the company dataset, then in the item row, and only then in the database,
// which saves a query per item when either row carries the column.
int TLancamentoItemEntSaiMGR::PlanoE115(TDAOFactory* prItem) {
  if (FDaoEmpresa && !FDaoEmpresa->IsEmpty())
    if (TField* f = FDaoEmpresa->FindField("BDCODPLAE115")) return f->AsInteger();
  if (TField* f = prItem ? prItem->FindField("BDCODPLAE115") : nullptr) return f->AsInteger();
  TField* wEmp = CampoEmpresa(prItem, "BDCODEMP");
  const int wCodEmp = wEmp ? wEmp->AsInteger() : GetCODEMP();
  TTextoSQL w("SELECT BDCODPLAE115 FROM TEMPRESAS WHERE BDCODEMP = ");
  w << wCodEmp;
  return static_cast<int>(Conexao().ValorSQL(w.Texto()).AsInt64Def());
}

int TLancamentoItemEntSaiMGR::UFE115(TDAOFactory* prItem) {
  // The state column has one name in the company dataset and another in the item row. The
  // condition repeats the choice made by CampoEmpresa, so the name fits the dataset that will be
  // searched.
  if (TField* f = CampoEmpresa(prItem, FDaoEmpresa && !FDaoEmpresa->IsEmpty() ? "BDCODUF" : "BDCODUFEMP"))
    return f->AsInteger();
  TField* wEmp = CampoEmpresa(prItem, "BDCODEMP");
  const int wCodEmp = wEmp ? wEmp->AsInteger() : GetCODEMP();
  TTextoSQL w("SELECT BDCODUF FROM TEMPRESAS WHERE BDCODEMP = ");
  w << wCodEmp;
  return static_cast<int>(Conexao().ValorSQL(w.Texto()).AsInt64Def());
}

void TLancamentoItemEntSaiMGR::ExcluiAjustesE115(TDAOFactory* prItem) {
  std::unique_ptr<TTOL_OKA_EMP_TMOVPADRAOE115> wVinculos(CriaVinculoE115());
  wVinculos->ExecutaDeleteLancamentosE115(prItem ? prItem : this, Criar_Contabilizacao(100), 0, 0, 0);
}

// Writes one set of adjustments per matching action and returns true if there were actions to
// apply. False means nothing was written: no staging dataset in an import, or no action for this
// state and plan.
bool TLancamentoItemEntSaiMGR::GravaAjustesE115(TDAOFactory* prItem, TDAOFactory* prVinculos) {
  TDAOFactory* I = prItem ? prItem : this;
  const bool wImportacao = GetTypePost() == tpIntegracao;
  auto* wVinculos = dynamic_cast<TTOL_OKA_EMP_TMOVPADRAOE115*>(prVinculos);
  std::unique_ptr<TTOL_OKA_EMP_TMOVPADRAOE115> wProprio;
  if (!wVinculos) {
    // An import writes its rows only where they are staged.
    if (wImportacao) return false;
    wProprio.reset(CriaVinculoE115());
    wVinculos = wProprio.get();
  }
  // An import stages the adjustments in this second dataset as well, so it cannot go on without
  // it.
  auto* wE115 = dynamic_cast<TOKA_EMP_TAJUICMSE115MGR*>(FOKA_EMP_TAJUICMSE115DAO);
  if (wImportacao && !wE115) return false;
  TOKA_BASE_TACOESIMPE115MGR* wAcoesCriadas = nullptr;
  // The call hands back the loaded actions through the pointer. They are taken into ownership
  // before the result is tested, so they are freed on both paths.
  const bool wExiste = wVinculos->ExisteAcaoE115(I, wAcoesCriadas, UFE115(I), PlanoE115(I));
  // The actions are loaded for this call only.
  std::unique_ptr<TOKA_BASE_TACOESIMPE115MGR> wAcoes(wAcoesCriadas);
  if (!wExiste) return false;
  // The first row fixes the state and nature, and the loop stops at the first row that differs.
  // Rows (1,10), (1,10), (1,20) apply two actions, so the rows of one pair must be adjacent.
  const int wCodUF = wAcoes->GetCODUF(), wCodNat = wAcoes->GetCODNAT();
  for (; !wAcoes->Eof() && wAcoes->GetCODUF() == wCodUF && wAcoes->GetCODNAT() == wCodNat; wAcoes->Next()) {
    if (wImportacao)
      wVinculos->ExecutaInsertsImportacaoE115(I, wE115, wAcoes.get());
    else
      wVinculos->ExecutaInsertsLancamentosE115(I, wAcoes.get(), FNRDOC, DateToRef(GetDataLan()),
                                               Criar_Contabilizacao(100));
  }
  return true;
}

// Runs the normal posting routine with the validation flag on, which makes steps such as
// PassoFolha stop before they write.
void TLancamentoItemEntSaiMGR::ValidaLancamentosOnline(bool prContabilizaDesconto_Ret) {
  // The validation flag is restored however the postings end.
  struct TRestaura {
    TLancamentoItemEntSaiMGR& M;
    bool Valor;
    // The old value was captured before the flag is set below, so a nested validation leaves the
    // outer one switched on, and an exception restores it too.
    ~TRestaura() { M.SetValidarLancamento(Valor); }
  } wRestaura{*this, GetValidarLancamento()};
  SetValidarLancamento(true);
  GetInsertsOnline(this, prContabilizaDesconto_Ret, false);
}

// Goes through the candidate totals in the order given and takes the first with a positive amount.
// The three results come from that one dataset and are not mixed across candidates. On false the
// output arguments keep the caller's values.
bool TLancamentoItemEntSaiMGR::GetDifalDocumento(TDAOFactory* prCabecalho, std::initializer_list<const char*> prClasses,
                                                 Currency& prFCPDest, Currency& prDifalDest, Currency& prDifalRem) {
  // A layout without one of the columns counts as zero for it.
  auto wMoeda = [](TDAOFactory* d, const char* c) {
    TField* f = d->FindField(c);
    return f ? f->AsCurrency() : Currency();
  };
  for (const char* wClasse : prClasses) {
    TDAOFactory* D = prCabecalho ? prCabecalho->GetAggregate(wClasse) : nullptr;
    // A missing or empty aggregate is skipped, so a caller can list classes that the header may
    // not have.
    if (!D || D->IsEmpty()) continue;
    const Currency wFCP = wMoeda(D, "BDVLR_FCP_UF_DEST"), wDest = wMoeda(D, "BDVLRICMS_UF_DEST"),
                   wRem = wMoeda(D, "BDVLRICMS_UF_REM");
    if (wFCP > Currency() || wDest > Currency() || wRem > Currency()) {
      prFCPDest = wFCP;
      prDifalDest = wDest;
      prDifalRem = wRem;
      return true;
    }
  }
  return false;
}

}  // namespace escrita
