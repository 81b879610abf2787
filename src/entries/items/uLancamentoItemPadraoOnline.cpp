// The on-line accounting pass of an entry's item lines: the walk over the stored items and the one
// being edited, the removal of the entry's previous postings, the writing of one posting (through
// the accounting engine with its link statement, or staged during an import) and its link.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uLancamentoOnlineDBMGR.h"
#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"
#include "entries/accounting/uOKA_EMP_TMOVRATPADRAO.h"
#include "entries/accounting/uTOL_OKA_EMP_TMOVPADRAODB.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uLancamentoItemPadraoOnline_ {
constexpr size_t cLancamentos = 0;  // postings (QNAB_EMPRESAS_TLAN)
constexpr size_t cVinculos = 1;     // their links to the items
constexpr size_t cUpdateConta = 2;  // account updates (TOL_UPDATE_CONTA)

// History kinds that need both accounts, and those of them that record a rate-differential posting.
bool PrecisaDuasContas(int prTipo) {
  switch (prTipo) {
    case thvLancEntr_ICMSST:
    case thvLancSaida_ICMSST:
    case thvLancEntr_DifAliq:
    case thvLancEntr_Antecipacao:
    case thvLancSaida_DifAliq:
      return true;
    default:
      return false;
  }
}
bool MarcaDifal(int prTipo) {
  if (prTipo >= thvLancEntr_FCP_UF_Destino && prTipo <= thvLancSaida_Difal_UF_Remetente) return true;
  switch (prTipo) {
    case thvLancEnt_ICMSFCPST:
    case thvLancSai_ICMSFCPST:
    case thvLancEnt_ICMSCONC:
    case thvLancSai_ICMSCONC:
    case thvLancEnt_ICMSFCPOP:
    case thvLancEnt_IVAMVA:
      return true;
    default:
      return false;
  }
}

// Frees the pass's stored items and forgets the orders accounted, whatever ends the pass.
struct TFimPassagem {
  TDAOFactory*& FDao;
  ~TFimPassagem() {
    delete FDao;
    FDao = nullptr;
  }
};
}  // namespace uLancamentoItemPadraoOnline_

std::string TLancamentoItemPadraoMGR::GetTabelaVinculoOnline() const {
  if (SameText(GetTableNamePhysicist(), "OKA_EMP_TMOVENTITENS")) return "TOL_OKA_EMP_TMOVENT";
  if (SameText(GetTableNamePhysicist(), "OKA_EMP_TMOVSAIITENS")) return "TOL_OKA_EMP_TMOVSAI";
  return "TOL_OKA_EMP_TMOVSER";
}

bool TLancamentoItemPadraoMGR::EhServico() const { return SameText(GetTableNamePhysicist(), "OKA_EMP_TMOVSERITENS"); }

std::string TLancamentoItemPadraoMGR::GetCampoChaveVinculoOnline() const {
  if (SameText(GetTableNamePhysicist(), "OKA_EMP_TMOVENTITENS")) return "BDCHAVEENT";
  if (SameText(GetTableNamePhysicist(), "OKA_EMP_TMOVSAIITENS")) return "BDCHAVESAI";
  return "BDCHAVESER";
}

std::string TLancamentoItemPadraoMGR::GetSQLDeletaTolOnline(int prCodEmp, int prChave) const {
  // The delete triggers of the link tables remove the linked postings.
  TTextoSQL w("delete from ");
  w.Identificador(GetTabelaVinculoOnline());
  w << " where BDCODEMP = " << prCodEmp << " and ";
  w.Identificador(GetCampoChaveVinculoOnline());
  w << " = " << prChave;
  return w.Texto();
}

std::string TLancamentoItemPadraoMGR::GetInsertLanTabIntermediariaOnline(const std::string& prTabela,
                                                                        int /*prChaveContabilidade*/, bool prPorSCP,
                                                                        const TConf_Online_Lista& prContas,
                                                                        TDAOFactory* prItem) {
  TDAOFactory* wItem = prItem ? prItem : this;
  const int wEmp = CampoInteiro(wItem, "BDCODEMP") > 0 ? CampoInteiro(wItem, "BDCODEMP") : GetCODEMP();
  const int wNab = prPorSCP ? GetCodEmpSCP(CampoInteiro(wItem, "BDCODSCP"), wEmp) : wEmp;
  TTextoSQL w("Insert into ");
  w.Identificador(prTabela);
  w << " values (<GetChave>," << wEmp << "," << CampoInteiro(wItem, "BDCHAVE") << "," << CampoInteiro(wItem, "BDORDEM") << ",";
  w.Literal(prContas.wFormulaBusca);
  w << "," << wNab << ");";
  return w.Texto();
}

void TLancamentoItemPadraoMGR::DeleteDadosOnLine() {
  // While importing nothing is queued: the stored items are not even read.
  if (FValidarLancamento || Importando()) return;
  std::unique_ptr<TDAOFactory> wProprio;
  TDAOFactory* wGravados = FDaoNotasOnline;
  if (!wGravados) {
    wProprio.reset(TSQLMGR::CreateMgr(nullptr));
    wProprio->SetConexao(&Conexao());
    TTextoSQL w("select itens.*, nat.bdclassificacao from ");
    w.Identificador(GetTableNamePhysicist());
    w << " itens join oka_base_tnatop nat on (itens.bdcodnat = nat.bdcodnat) where bdcodemp = " << GetCODEMP()
      << " and bdchave = " << GetCHAVE();
    wProprio->CommandText(w.Texto());
    wGravados = wProprio.get();
  }
  int wEmp = GetCODEMP(), wChave = GetCHAVE();
  if (wGravados->RecordCount() > 0 && wGravados->FieldByName("BDCHAVE").AsInteger() > 0) {
    wEmp = wGravados->FieldByName("BDCODEMP").AsInteger();
    wChave = wGravados->FieldByName("BDCHAVE").AsInteger();
  }
  // Queued first: the statements run in order, before the postings of this pass.
  TContabilizacaoMGR* wContab = Criar_Contabilizacao(100);
  wContab->AddInsert_Adicional(GetSQLDeletaTolOnline(wEmp, wChave));
  if (FOKA_EMP_TMOVRATPADRAO) wContab->AddInsert_Adicional(FOKA_EMP_TMOVRATPADRAO->GetSQLDeletaTolOnline());
}

void TLancamentoItemPadraoMGR::DeleteOnlineAlteracao(const std::string& prTabelaItem, const std::string& prTabelaRateio,
                                                     const std::string& prSufixoChave,
                                                     const std::string& prTabelaPagamento, bool prAlterouPagamento) {
  const int wEmp = GetCODEMP(), wChave = GetCHAVE(), wOrdem = GetORDEM();
  auto wApaga = [&](const std::string& prTabela, const std::string& prCampoChave, bool prComOrdem) {
    TTextoSQL w("delete from ");
    w.Identificador(prTabela);
    w << " where bdcodemp = " << wEmp << " and ";
    w.Identificador(prCampoChave);
    w << " = " << wChave;
    if (prComOrdem) w << " and bdordem = " << wOrdem;
    Conexao().ExecSQL(w.Texto());
  };
  wApaga(prTabelaItem, "BDCHAVE" + prSufixoChave, true);
  if (!prTabelaRateio.empty()) wApaga(prTabelaRateio, "BDCHAVELAN", true);
  if (prAlterouPagamento && !prTabelaPagamento.empty()) wApaga(prTabelaPagamento, "BDCHAVE", false);
}

bool TLancamentoItemPadraoMGR::GetNovaCFOP() {
  if (!FDaoNotasOnline || FDaoNotasOnline->RecordCount() == 0) return true;
  return FDaoNotasOnline->FieldByName("BDCODNAT").AsInteger() != GetCODNAT();
}

void TLancamentoItemPadraoMGR::SetArrayClassificacaoCFOP(std::vector<std::string>& prArray) {
  std::vector<std::pair<int, std::string>> wLinhas;
  if (FIsMemoryIntegracao) {
    std::vector<int> wNats;
    const int wRecNo = GetRecNo();
    for (First(); !Eof(); Next()) wNats.push_back(GetCODNAT());
    if (wRecNo > 0) SetRecNo(wRecNo);
    if (!wNats.empty()) {
      TTextoSQL w("SELECT BDCODNAT, BDCLASSIFICACAO FROM OKA_BASE_TNATOP where BDCODNAT IN (");
      for (size_t i = 0; i < wNats.size(); ++i) {
        if (i) w << ",";
        w << wNats[i];
      }
      w << ")";
      for (const auto& l : Conexao().ConsultaSQL(w.Texto()))
        wLinhas.emplace_back(static_cast<int>(l[0].AsInt64Def()), l[1].AsStringDef());
    }
  } else {
    int wChave = GetCHAVE();
    if (wChave <= 0 && FParent && FParent->FindField("BDCHAVE")) wChave = FParent->FieldByName("BDCHAVE").AsInteger();
    TTextoSQL w("select itens.bdcodnat, nat.bdclassificacao from ");
    w.Identificador(GetTableNamePhysicist());
    w << " itens join oka_base_tnatop nat on (itens.bdcodnat = nat.bdcodnat) where bdcodemp = " << GetCODEMP()
      << " and bdchave = " << wChave;
    for (const auto& l : Conexao().ConsultaSQL(w.Texto()))
      wLinhas.emplace_back(static_cast<int>(l[0].AsInt64Def()), l[1].AsStringDef());
  }
  bool wTemEdit = false;
  const int wNatEdit = NaturezaEditCFOP();
  for (const auto& l : wLinhas) {
    prArray.push_back(l.second);
    if (l.first == wNatEdit) wTemEdit = true;
  }
  if (wNatEdit > 0 && !wTemEdit) {
    TTextoSQL w("select bdclassificacao from oka_base_tnatop where bdcodnat = ");
    w << wNatEdit;
    prArray.push_back(Conexao().ValorSQL(w.Texto()).AsStringDef());
  }
}

void TLancamentoItemPadraoMGR::DecideOnlinePorRateio(TDAOFactory* prItem) {
  FOnlinePorRateio = false;
  if (!FOKA_EMP_TMOVRATPADRAO) return;
  TDAOFactory* wItem = prItem;
  if (!wItem) {
    const int wOrdemGravada = CampoInteiro(FDaoNotasOnline, "BDORDEM");
    wItem = FDaoNotasOnline && (wOrdemGravada > 0 || wOrdemGravada == GetORDEM()) ? FDaoNotasOnline : this;
  }
  const int wEmp = CampoInteiro(wItem, "BDCODEMP"), wChave = CampoInteiro(wItem, "BDCHAVE"), wOrdem = CampoInteiro(wItem, "BDORDEM");
  TOKA_EMP_TMOVRATPADRAOMGR& R = *FOKA_EMP_TMOVRATPADRAO;
  auto wMarca = [&] {
    FOnlinePorRateio = true;
    R.SetOnlinePorRateio(true);
  };
  // A line deleted on screen in this edit does not make the item apportioned.
  for (const auto& l : R.Linhas())
    if (l.BDCODEMP == wEmp && l.BDCHAVE == wChave && l.BDORDEM == wOrdem &&
        !R.isOnListaDel(wEmp, wChave, wOrdem, l.BDORDEMRAT)) {
      wMarca();
      return;
    }
  // Not held (the screen holds the lines of another item): the stored item's lines, unless its
  // lines were deleted on screen in this edit. An import's rows are not stored ones.
  if (FIsMemoryIntegracao || Importando() || wChave <= 0) return;
  if (!R.TemLinhaExcluida(wEmp, wChave, wOrdem) && R.TemLinhasGravadas(wEmp, wChave, wOrdem)) wMarca();
}

void TLancamentoItemPadraoMGR::SetDadosRateioOnline(TDAOFactory* prItem, bool /*prValorTela*/) {
  if (!FOKA_EMP_TMOVRATPADRAO) return;
  FOKA_EMP_TMOVRATPADRAO->SetOnlinePorRateio(true);
  TDAOFactory* wItem = prItem ? prItem : this;
  FOKA_EMP_TMOVRATPADRAO->SetEntrada(CampoInteiro(wItem, "BDCODEMP"), CampoInteiro(wItem, "BDCHAVE"), CampoInteiro(wItem, "BDORDEM"),
                                     CampoInteiro(wItem, "BDCODNAT"), CampoInteiro(FParent, "BDCONDPGTO"));
  FOKA_EMP_TMOVRATPADRAO->SetDataLan(FDataLan);
  FOKA_EMP_TMOVRATPADRAO->SetParticipante(CampoInteiro(FParent, "BDCODTER"));
  TField* wValor = wItem->FindField("BDVLRCONTAB");
  TField* wDesc = FParent ? FParent->FindField("BDDESCONTONOTA") : nullptr;
  FOKA_EMP_TMOVRATPADRAO->SetValores(wValor ? wValor->AsCurrency() : Currency(),
                                     wDesc ? wDesc->AsCurrency() : Currency());
  FOKA_EMP_TMOVRATPADRAO->GetPreRateio(FValidarLancamento);
}

void TLancamentoItemPadraoMGR::GetInsertsOnline(TDAOFactory* /*prItem*/, bool /*prContabilizaDescRet*/,
                                                bool /*prContabilizouDifal*/) {
  if (Importando()) {
    // The integration types of the company of the current row at the posting date, read again only
    // for another company or reference.
    const int wEmp = GetCODEMP(), wRef = DateToRef(FDataLan);
    if (!FTipoIntImp || wEmp != FEmpTipoInt || wRef != FRefTipoInt) {
      CarregaTipoIntImp(wEmp, FDataLan);
      FEmpTipoInt = wEmp;
      FRefTipoInt = wRef;
    }
  }
  GetInsertsOnlineRecontabilizacao();
}

void TLancamentoItemPadraoMGR::GetInsertsOnlineRecontabilizacao() {
  if (FVlrContabilTotal == Currency()) FVlrContabilTotal = GetVLRCONTAB();
}

bool TLancamentoItemPadraoMGR::OnLine() {
  if (!TLancamentoItemPadrao::OnLine()) return false;
  // 1. The company's cost-centre flags.
  pCarregaDaoCadCC(DateToRef(FDataLan));
  // 2. A new pass.
  GetInconsistencias()->Clear();
  bool wDescRet = true;
  FVlrDescontoCFOP = FVlrContabilTotal = FVlrContabilSomado = Currency();
  FChaveContabilidade = 0;
  // 4. The company's integration data and on-line plan at the posting date.
  CarregaTipoIntImp(GetCODEMP(), FDataLan);
  FEmpTipoInt = GetCODEMP();
  FRefTipoInt = DateToRef(FDataLan);
  uLancamentoItemPadraoOnline_::TFimPassagem wFim{FDaoNotasOnline};
  // 5. The entry's stored items (while validating, the classifications of their natures).
  if (FValidarLancamento) {
    std::vector<std::string> wClassificacoes;
    SetArrayClassificacaoCFOP(wClassificacoes);
    pCarregaContasOnLine(wClassificacoes);
  }
  if (!FIsMemoryIntegracao) {
    CreateDaoNotasOnline();
    if (!FDaoNotasOnline) FDaoNotasOnline = TSQLMGR::CreateMgr(nullptr);
    FDaoNotasOnline->SetConexao(&Conexao());
    TTextoSQL w("select itens.*,nat.bdclassificacao from ");
    w.Identificador(GetTableNamePhysicist());
    w << " itens join oka_base_tnatop nat on (itens.bdcodnat = nat.bdcodnat)  where bdcodemp = " << GetCODEMP()
      << " and bdchave = " << GetCHAVE() << " order by itens.bdordem";
    FDaoNotasOnline->CommandText(w.Texto());
  }
  // 6. The apportionment lines of the entry.
  if (FOKA_EMP_TMOVRATPADRAO && !FIsMemoryIntegracao) {
    // The entry and item being saved (the screen gives them when it validates; a save without it
    // too).
    FOKA_EMP_TMOVRATPADRAO->SetEntrada(GetCODEMP(), GetCHAVE(), GetORDEM(), GetCODNAT(),
                                       CampoInteiro(FParent, "BDCONDPGTO"));
    if (!FOKA_EMP_TMOVRATPADRAO->GetAbriuTela()) FOKA_EMP_TMOVRATPADRAO->CarregaLinhas();
  }
  // 7. The previous postings go; the totals of the other items.
  if (FDaoNotasOnline) FDaoNotasOnline->First();
  DeleteDadosOnLine();
  if (!FValidarLancamento && !FIsMemoryIntegracao) SetValorDescontoCapa();
  ZeraRetencoesSomadas();
  bool wNovaNatureza = true;
  FContabilizouDifal = false;

  auto wPosta = [&](TDAOFactory* prItem) {
    DecideOnlinePorRateio(prItem);
    if (FOnlinePorRateio && FValidarLancamento && FOKA_EMP_TMOVRATPADRAO && !FOKA_EMP_TMOVRATPADRAO->GetAbriuTela())
      SetDadosRateioOnline(prItem, prItem == this);
    GetInsertsOnline(prItem, wDescRet, FContabilizouDifal);
  };

  if (FIsMemoryIntegracao) {
    // 8. Every row held, in order. A pending insert is posted first and accounted with the others
    // (a cancel would lose the row being imported). The entry's own values (header discount,
    // withholdings, Funrural, deductions) go with its first accounted row, as on a save: the flag
    // is on again at each new entry.
    if (FState == sdInsertDAO || FState == sdEditDAO) Post();
    const int wRecNo = GetRecNo();
    int wEmpAnterior = 0, wChaveAnterior = 0;
    for (First(); !Eof(); Next()) {
      const int wEmp = CampoInteiro(this, "BDCODEMP"), wChave = CampoInteiro(this, "BDCHAVE");
      if (FEntradaPostada.second != 0 && std::make_pair(wEmp, wChave) != FEntradaPostada) continue;
      if (wEmp != wEmpAnterior || wChave != wChaveAnterior) wDescRet = true;
      wEmpAnterior = wEmp;
      wChaveAnterior = wChave;
      wPosta(this);
      EncenaLinhasRateio(this);
      if (FContabilizaCFOP) wDescRet = false;
    }
    if (wRecNo > 0) SetRecNo(wRecNo);
    return true;
  }

  // 9. The stored items in order; the edited one where it is stored.
  std::vector<int> wContabilizadas;
  const int wOrdemEditada = GetORDEM();
  const bool wEditando = FState == sdEditDAO;
  const bool wInserindo = FState == sdInsertDAO;
  for (FDaoNotasOnline->First(); !FDaoNotasOnline->Eof(); FDaoNotasOnline->Next()) {
    const int wOrdem = CampoInteiro(FDaoNotasOnline, "BDORDEM");
    bool wTelaAlterou = false;
    if (wEditando)
      wTelaAlterou = NaturezaEditCFOP() > 0 && NaturezaEditCFOP() != GetCODNAT();
    else if (!wInserindo)
      wTelaAlterou = FAlterouCFOP;
    if (wOrdem == wOrdemEditada && wOrdemEditada > 0)
      wPosta(this);
    else
      wPosta(FDaoNotasOnline);
    wContabilizadas.push_back(wOrdem);
    if (FContabilizaCFOP) wDescRet = false;
    if (wNovaNatureza)
      wNovaNatureza = GetNovaCFOP() && !wTelaAlterou &&
                      std::find(wContabilizadas.begin(), wContabilizadas.end(), wOrdemEditada) ==
                          wContabilizadas.end();
  }
  // 10. The edited item not yet stored.
  if (wNovaNatureza && (wInserindo || wEditando)) wPosta(this);
  // 11. The entry's apportionment lines, whose old postings went with the others: posted again with
  // the save, in the books of their items (an SCP item's in the SCP's).
  PostaLinhasRateio();
  return true;
}

void TLancamentoItemPadraoMGR::SetLancOnLineInconsistente(bool prInconsistente) {
  FLancOnLineInconsistente = prInconsistente;
  if (!FIsMemoryIntegracao || !FParent || FParent->GetRecNo() == 0) return;
  const int wEmp = CampoInteiro(FParent, "BDCODEMP"), wChave = CampoInteiro(FParent, "BDCHAVE");
  if (wChave != 0) FVereditosOnLine[{wEmp, wChave}] = TVereditoOnLine{FDataLan, FParticipante, prInconsistente};
}

int TLancamentoItemPadraoMGR::PostaEntradasImportadas() {
  TDAOFactory* H = FParent;
  if (!FIsMemoryIntegracao || !H || H->IsEmpty() || IsEmpty()) return 0;
  // The entries whose postings the run already holds (the link rows name the entry).
  std::set<std::pair<int, int>> wPostadas;
  if (FListaDAOOnLine.size() > 1 && FListaDAOOnLine[1] && !FListaDAOOnLine[1]->IsEmpty()) {
    TDAOFactory* L = FListaDAOOnLine[1];
    TField* wCampo = nullptr;
    for (const char* c : {"BDCHAVEENT", "BDCHAVESAI", "BDCHAVESER"})
      if (!wCampo) wCampo = L->FindField(c);
    if (wCampo) {
      const int wRecNo = L->GetRecNo();
      for (L->First(); !L->Eof(); L->Next()) wPostadas.insert({CampoInteiro(L, "BDCODEMP"), wCampo->AsInteger()});
      if (wRecNo > 0) L->SetRecNo(wRecNo);
    }
  }
  struct TRestaura {
    TLancamentoItemPadraoMGR* M;
    TDAOFactory* H;
    int FRecNoCab, FRecNo;
    TDateTime FData;
    int FParticipante;
    bool FInconsistente;
    ~TRestaura() {
      M->FEntradaPostada = {0, 0};
      M->FDataLan = FData;
      M->FParticipante = FParticipante;
      M->FLancOnLineInconsistente = FInconsistente;
      if (FRecNoCab > 0) H->SetRecNo(FRecNoCab);
      if (FRecNo > 0) M->SetRecNo(FRecNo);
    }
  } wRestaura{this, H, H->GetRecNo(), GetRecNo(), FDataLan, FParticipante, FLancOnLineInconsistente};
  int wQtd = 0;
  for (H->First(); !H->Eof(); H->Next()) {
    // A header the review marked (held, or set aside as stored) is not written: nor its postings.
    if (TField* f = H->FindField("BDINCONSISTENTE"); f && !f->IsNull() && f->AsInteger() > 0) continue;
    const std::pair<int, int> wEntrada{CampoInteiro(H, "BDCODEMP"), CampoInteiro(H, "BDCHAVE")};
    auto v = FVereditosOnLine.find(wEntrada);
    if (v == FVereditosOnLine.end() || v->second.FInconsistente || wPostadas.count(wEntrada)) continue;
    FDataLan = v->second.FData;
    FParticipante = v->second.FParticipante;
    FLancOnLineInconsistente = false;
    FEntradaPostada = wEntrada;
    if (!OnLine()) throw Exception("Contabilização on-line da importação não concluída.");
    wPostadas.insert(wEntrada);
    ++wQtd;
  }
  return wQtd;
}

void TLancamentoItemPadraoMGR::PostaLinhasRateio() {
  TOKA_EMP_TMOVRATPADRAOMGR* R = FOKA_EMP_TMOVRATPADRAO;
  if (!R || !R->OnlinePorRateio || FValidarLancamento || FIsMemoryIntegracao) return;
  TField* wSituacao = FParent ? FParent->FindField("BDCODSITNF") : nullptr;
  R->SetNotaCancelada(wSituacao && TVerificaoNotasCanceladas::IsCancelada(wSituacao->AsInteger()));
  R->SetbdChave(GetCHAVE());
  R->SetDataLan(FDataLan);
  const int wParticipante = CampoInteiro(FParent, "BDCODTER");
  R->SetParticipante(wParticipante > 0 ? wParticipante : FParticipante);
  R->SetDocumento(FNRDOC == "0" ? std::string() : FNRDOC);
  R->SetCodPlaPadrao(FCodPlaPadrao);
  R->SetArrayComplementoHistorico(FArrayComp);
  TContabilizacaoMGR* wContab = Criar_Contabilizacao(100);
  // Lines typed in the screen in this edit are stored with the item they belong to.
  if (R->GetAbriuTela()) R->GravaLinhasItem(GetORDEM(), *wContab);
  R->OnLine(*wContab);
}

int TLancamentoItemPadraoMGR::PostaLinhasRateioRecontabilizacao(const std::vector<std::string>& prFamilias) {
  TOKA_EMP_TMOVRATPADRAOMGR* R = FOKA_EMP_TMOVRATPADRAO;
  if (!R || !FOnlinePorRateio || FValidarLancamento) return 0;
  TField* wSituacao = FindField("BDCODSITNF");
  if (TVerificaoNotasCanceladas::IsCancelada(wSituacao ? wSituacao->AsInteger() : CampoInteiro(FParent, "BDCODSITNF")))
    return 0;
  TField* wCond = FindField("BDCONDPGTO");
  R->SetEntrada(GetCODEMP(), GetCHAVE(), GetORDEM(), GetCODNAT(),
                wCond ? wCond->AsInteger() : CampoInteiro(FParent, "BDCONDPGTO"));
  R->SetOnlinePorRateio(true);
  R->SetNotaCancelada(false);
  R->SetDataLan(FDataLan);
  R->SetParticipante(FParticipante);
  R->SetDocumento(FNRDOC == "0" ? std::string() : FNRDOC);
  R->SetCodPlaPadrao(FCodPlaPadrao);
  SetArrayComplementoHistoricoPlanoTroca(this);
  R->SetArrayComplementoHistorico(FArrayComp);
  const int wQtd = R->ContabilizaLinhasItem(*Criar_Contabilizacao(100), prFamilias);
  SetLimpaArrayComplemento();
  return wQtd;
}

bool TLancamentoItemPadraoMGR::ADDOnlineMov(TDC prDC, TConf_Online_Lista* prContas, Currency prValor,
                                            TDateTime prData, const std::string& prTabelaVinculo, TDAOFactory* prItem,
                                            int prTipoHistorico, bool prPorSCP) {
  TDAOFactory* wItem = prItem ? prItem : this;
  const std::string wTabela = GetTableNamePhysicist();
  std::string wTela = "TfrLancamentoServico", wMovimento = "Serviço";
  if (SameText(wTabela, "OKA_EMP_TMOVENTITENS")) {
    wTela = "TfrLancamentoEntrada";
    wMovimento = "Entrada";
  } else if (SameText(wTabela, "OKA_EMP_TMOVSAIITENS")) {
    wTela = "TfrLancamentoSaida";
    wMovimento = "Saída";
  }
  // 2. Something to post.
  if (!(FValidarLancamento || prValor != Currency()) || !FContabilizaCFOP || !prContas) return false;
  // 3. The company, or the SCP company when posting by SCP.
  int wEmp = CampoInteiro(wItem, "BDCODEMP");
  if (wEmp <= 0) wEmp = GetCODEMP();
  const int wChave = CampoInteiro(wItem, "BDCHAVE");
  int wEmpSCP = 0;
  if (prPorSCP) wEmpSCP = GetCodEmpSCP(CampoInteiro(wItem, "BDCODSCP"), wEmp);
  const int wEmpLan = wEmpSCP > 0 ? wEmpSCP : wEmp;
  // 4. The accounts may receive postings at that date.
  int wDebito = prDC == TDC::C ? 0 : prContas->wDebitoProv;
  int wCredito = prDC == TDC::D ? 0 : prContas->wCreditoProv;
  TContabilizacaoMGR* wContab = Criar_Contabilizacao(100);
  if (wEmpLan > 0 && !wContab->ContaPodeContabilizar(wEmpLan, wDebito, wCredito, prData, wTela, GetInconsistencias()))
    return false;
  // 5. Nothing more while validating; kinds that need both accounts.
  if (FValidarLancamento) return false;
  const bool wMarcaDifal = uLancamentoItemPadraoOnline_::MarcaDifal(prTipoHistorico);
  if (uLancamentoItemPadraoOnline_::PrecisaDuasContas(prTipoHistorico) || wMarcaDifal) {
    if (prContas->wDebitoProv <= 0 || prContas->wCreditoProv <= 0) return false;
    if (wMarcaDifal) FContabilizouDifal = true;
  }
  // 6. Participant and development of each side (the list itself is left as it was).
  int wTerD = prContas->wContaPartD > 0 ? FParticipante : 0;
  int wTerC = prContas->wContaPartC > 0 ? FParticipante : 0;
  int wEmpreendD = prContas->wContaEmpreendimentoD > 0 ? FEmpreendimento : 0;
  int wEmpreendC = prContas->wContaEmpreendimentoC > 0 ? FEmpreendimento : 0;
  if (prDC == TDC::D) wTerC = wEmpreendC = 0;
  if (prDC == TDC::C) wTerD = wEmpreendD = 0;
  // A posting without value (or a negative one, withholdings and discounts above the accounting
  // value) is never written.
  if (prValor <= Currency()) {
    GetInconsistencias()->Add_Erro("Lançamento de " + wMovimento + ", chave " + std::to_string(wChave) +
                                       " não importado! O valor das retenções/descontos não pode ser superior ao "
                                       "Valor Contábil da nota!",
                                   false, std::string(), ciNenhum, nullptr, GetChaveSpedParent());
    return false;
  }
  TLancamentoOnline L;
  L.Empresa = wEmpLan;
  L.CodPlaPadrao = FCodPlaPadrao;
  L.Debito = wDebito;
  L.Credito = wCredito;
  L.CodHist = FCodHistPlano;
  L.Historico = prContas->wHistoricoProv;
  L.Complemento = GetComplementoHistorico(FArrayComp, prContas->wCompHistProv);
  L.Data = prData;
  L.Valor = prValor;
  L.Documento = FNRDOC == "0" ? std::string() : FNRDOC;
  L.TerceiroDebito = wTerD;
  L.TerceiroCredito = wTerC;
  L.Transacao = std::to_string(wEmpLan) + "." + std::to_string(wChave);
  L.ClassifBusca = prContas->wClassifBusca;
  L.PlanoOnline = FTipoIntImp ? FTipoIntImp->FCODPLANOONLINE : 0;
  L.ChaveConfig = prContas->wChave;
  if (Importando()) {
    GravaOnlineImportacao(*prContas, L, wItem, wEmp);
    return true;
  }
  // 8. Developments of an SCP company must be registered with it.
  if (prPorSCP && wEmpSCP > 0 && (wEmpreendD > 0 || wEmpreendC > 0)) {
    TTextoSQL w("SELECT bdCODEMPREENDIMENTO FROM OKA_EMP_TCADEMPREENDIMENTO WHERE bdCODEMP = ");
    w << wEmpSCP << " AND bdCODEMPREENDIMENTO = " << std::max(wEmpreendD, wEmpreendC);
    if (Conexao().ConsultaSQL(w.Texto()).empty()) {
      GetInconsistencias()->Add_Informativo("Empreendimento não cadastrado na empresa SCP!");
      wEmpreendD = wEmpreendC = 0;
    }
  }
  const std::string wVinculo =
      GetInsertLanTabIntermediariaOnline(prTabelaVinculo.empty() ? GetTabelaVinculoOnline() : prTabelaVinculo,
                                         FChaveContabilidade, prPorSCP, *prContas, wItem);
  FChaveContabilidade = wContab->AddLancamento(L, wVinculo);
  return true;
}

TDAOFactory* TLancamentoItemPadraoMGR::EncenadoRateio(const std::string& prTabela) {
  for (TDAOFactory* d : FListaDAOOnLine)
    if (d && SameText(d->GetTableNamePhysicist(), prTabela)) return d;
  auto l = LigacaoTabela(prTabela, true, true);
  TDAOFactory* w = TDAOFactory::Create(this, l.DataModule, l.DataSet, l.Tabela, 0, l.TypePost, l.OrderField);
  // It holds the rows of every entry of the import: owned, but no child of the item rows.
  RemoveAggregateDAO(w);
  FListaDAOOnLine.resize(std::max<size_t>(FListaDAOOnLine.size(), 3), nullptr);
  FListaDAOOnLine.push_back(w);
  return w;
}

void TLancamentoItemPadraoMGR::EncenaLinhasRateio(TDAOFactory* prItem) {
  TOKA_EMP_TMOVRATPADRAOMGR* R = FOKA_EMP_TMOVRATPADRAO;
  if (!R || !FOnlinePorRateio || FValidarLancamento || !Importando() || R->GetTableNameLinhas().empty()) return;
  TDAOFactory* wItem = prItem ? prItem : this;
  const int wEmp = CampoInteiro(wItem, "BDCODEMP") > 0 ? CampoInteiro(wItem, "BDCODEMP") : GetCODEMP();
  const int wChave = CampoInteiro(wItem, "BDCHAVE"), wOrdem = CampoInteiro(wItem, "BDORDEM");
  const bool wComOrdem = !R->GetCampoOrdem().empty();
  std::vector<const TOKA_EMP_TMOVRATPADRAO*> wLinhas;
  for (const auto& l : R->Linhas())
    if (l.BDCODEMP == wEmp && l.BDCHAVE == wChave && (!wComOrdem || l.BDORDEM == wOrdem) &&
        !R->isOnListaDel(l.BDCODEMP, l.BDCHAVE, l.BDORDEM, l.BDORDEMRAT))
      wLinhas.push_back(&l);
  if (wLinhas.empty()) return;
  // The lines are the item's: stored with it at the confirmation, under the entry's final key.
  TDAOFactory* wLinhasEnc = EncenadoRateio(R->GetTableNameLinhas());
  for (const TOKA_EMP_TMOVRATPADRAO* l : wLinhas) {
    wLinhasEnc->Append();
    wLinhasEnc->FN("BDCODEMP").SetAsInteger(l->BDCODEMP);
    wLinhasEnc->FN("BDCHAVE").SetAsInteger(l->BDCHAVE);
    if (wComOrdem) wLinhasEnc->FN(R->GetCampoOrdem()).SetAsInteger(l->BDORDEM);
    wLinhasEnc->FN("BDORDEMRAT").SetAsInteger(l->BDORDEMRAT);
    wLinhasEnc->FN("BDCODPLANOONLINE").SetAsInteger(l->BDCODPLANOONLINE);
    wLinhasEnc->FN("BDCHAVEONLINE").SetAsInteger(l->BDCHAVEONLINE);
    wLinhasEnc->FN("BDVALOR").SetAsCurrency(l->BDVALOR);
    wLinhasEnc->FN("BDDEB").SetAsInteger(l->bddeb);
    wLinhasEnc->FN("BDCRED").SetAsInteger(l->BDCRED);
    wLinhasEnc->FN("BDHIST").SetAsInteger(l->BDHIST);
    wLinhasEnc->FN("BDCOMP").SetAsString(l->BDCOMP.substr(0, 250));
    wLinhasEnc->FN("BDCODNAT").SetAsInteger(l->BDCODNAT);
    wLinhasEnc->FN("BDCONDPGTO").SetAsInteger(l->BDCONDPGTO);
    wLinhasEnc->FN("BDCODSCP").SetAsInteger(l->BDCODSCP);
    wLinhasEnc->FN("BDREFSOC").SetAsInteger(l->BDREFSOC);
    wLinhasEnc->Post();
  }
  // Nothing is posted for a cancelled document, as on a save.
  if (FParent && FParent->InheritsFrom("TLancamentoPadraoMGR") && !FParent->IsEmpty() &&
      static_cast<TLancamentoPadraoMGR*>(FParent)->getNotaCancelada())
    return;
  if (R->GetNaoContabilizar()) return;
  // The postings of the lines, as the save makes them: in the books of the item's SCP when it has
  // one (the item is not stored yet: its SCP is the staged row's).
  const int wSCP = std::max(GetCodEmpSCP(CampoInteiro(wItem, "BDCODSCP"), wEmp), 0);
  R->SetDataLan(FDataLan);
  const int wParticipante = CampoInteiro(FParent, "BDCODTER");
  R->SetParticipante(wParticipante > 0 ? wParticipante : FParticipante);
  R->SetDocumento(FNRDOC == "0" ? std::string() : FNRDOC);
  R->SetCodPlaPadrao(FCodPlaPadrao);
  SetArrayComplementoHistorico(wItem);
  R->SetArrayComplementoHistorico(FArrayComp);
  for (const TOKA_EMP_TMOVRATPADRAO* l : wLinhas) {
    TLancamentoOnline L;
    std::string wFormula;
    int wCodEmpSCP = wSCP;
    bool wContabilizaCFOP = true;
    if (!R->MontaLancamentoLinha(*l, L, wFormula, wCodEmpSCP, wContabilizaCFOP, true)) continue;
    TConf_Online_Lista wContas;
    wContas.wChave = l->BDCHAVEONLINE;
    wContas.wFormulaBusca = wFormula;
    wContas.wClassifBusca = L.ClassifBusca;
    GravaOnlineImportacao(wContas, L, wItem, wEmp, l, wCodEmpSCP);
    // The line's cost-centre split goes with its posting, as on a save.
    if (R->GetLadoCC() != '\0')
      R->SetDadosCCImp(R->GetLadoCC(), FChaveContabilidade, wCodEmpSCP, GetQNAB_EMPRESAS_TLCC(), wContabilizaCFOP,
                       Currency(), *l);
  }
  R->SetLimpaArrayComplemento();
  SetLimpaArrayComplemento();
}

void TLancamentoItemPadraoMGR::GravaOnlineImportacao(const TConf_Online_Lista& prContas, const TLancamentoOnline& L,
                                                     TDAOFactory* prItem, int prCodEmp,
                                                     const TOKA_EMP_TMOVRATPADRAO* prLinha, int prCodEmpSCP) {
  using namespace uLancamentoItemPadraoOnline_;
  if (FListaDAOOnLine.size() <= cUpdateConta || !FListaDAOOnLine[cLancamentos]) {
    // The staged rows of the import: postings, links and account updates, owned by the manager but
    // no children of it (they hold the rows of every entry).
    FListaDAOOnLine.resize(std::max<size_t>(FListaDAOOnLine.size(), 3), nullptr);
    const std::string wTabela = GetTableNamePhysicist();
    TDAOFactory* wLan = nullptr;
    TDAOFactory* wVinc = nullptr;
    if (SameText(wTabela, "OKA_EMP_TMOVENTITENS")) {
      wLan = TLancamentoOnlineEntradaMGR::CreateMgr(this, true);
      wVinc = TTOL_OKA_EMP_TMOVENTMGR::CreateMgr(this, true, true);
    } else if (SameText(wTabela, "OKA_EMP_TMOVSAIITENS")) {
      wLan = TLancamentoOnlineSaidaMGR::CreateMgr(this, true);
      wVinc = TTOL_OKA_EMP_TMOVSAIMGR::CreateMgr(this, true);
    } else {
      wLan = TLancamentoOnlineServicoMGR::CreateMgr(this, true);
      wVinc = TTOL_OKA_EMP_TMOVSERMGR::CreateMgr(this, true);
    }
    auto l = LigacaoTabela("TOL_UPDATE_CONTA", true, true);
    TDAOFactory* wUpd = TDAOFactory::Create(this, l.DataModule, l.DataSet, l.Tabela, 0, l.TypePost, l.OrderField);
    for (TDAOFactory* d : {wLan, wVinc, wUpd}) RemoveAggregateDAO(d);
    FListaDAOOnLine[cLancamentos] = wLan;
    FListaDAOOnLine[cVinculos] = wVinc;
    FListaDAOOnLine[cUpdateConta] = wUpd;
  }
  // One transaction per entry.
  const int wChaveEntrada = CampoInteiro(prItem, "BDCHAVE");
  if (wChaveEntrada != FChaveLanAnt || FQtdTransacoes == 0) {
    ++FQtdTransacoes;
    FChaveLanAnt = wChaveEntrada;
  }
  const int wChave = FProximaChaveOnline;
  TDAOFactory* wLan = FListaDAOOnLine[cLancamentos];
  wLan->Append();
  wLan->FN("BDCODEMP").SetAsInteger(L.Empresa);
  wLan->FN("BDCHAVE").SetAsInteger(wChave);
  if (L.CodPlaPadrao > 0) wLan->FN("BDCODPLAPADRAO").SetAsInteger(L.CodPlaPadrao);
  if (L.Usuario > 0) wLan->FN("BDCODUSU").SetAsInteger(L.Usuario);
  if (L.Debito > 0) wLan->FN("BDDEBITO").SetAsInteger(L.Debito);
  if (L.Credito > 0) wLan->FN("BDCREDITO").SetAsInteger(L.Credito);
  if (L.CodHist > 0) {
    wLan->FN("BDCODHIST").SetAsInteger(L.CodHist);
    if (L.Historico > 0) wLan->FN("BDCODTPHI").SetAsInteger(L.Historico);
  }
  wLan->FN("BDCOMPL").SetAsString(L.Complemento.substr(0, 250));
  wLan->FN("BDDATA").SetAsDateTime(L.Data);
  wLan->FN("BDVALOR").SetAsCurrency(L.Valor);
  wLan->FN("BDTIPOLAN").SetAsInteger(100);
  if (L.TerceiroDebito > 0) wLan->FN("BDCODTERCEIROD").SetAsInteger(L.TerceiroDebito);
  if (L.TerceiroCredito > 0) wLan->FN("BDCODTERCEIROC").SetAsInteger(L.TerceiroCredito);
  wLan->FN("BDDCTO").SetAsString(L.Documento.substr(0, 20));
  wLan->FN("BDTRANSACAO").SetAsInteger(FQtdTransacoes);
  wLan->FN("BDTRANFECHADA").SetAsString("FALSE");
  wLan->Post();

  // The link belongs to the item's company and names the books the posting was made in (the SCP's
  // company when posting by SCP), as a save writes it; the account update goes with the posting.
  if (prLinha) {
    // An apportionment line's link: its line, and the SCP company (0 without one), as on a save.
    TDAOFactory* wVincRat = EncenadoRateio(FOKA_EMP_TMOVRATPADRAO->GetTableNameVinculo());
    const std::string wOrdem = FOKA_EMP_TMOVRATPADRAO->GetCampoOrdem();
    wVincRat->Append();
    wVincRat->FN("BDCHAVE").SetAsInteger(wChave);
    wVincRat->FN("BDCODEMP").SetAsInteger(prCodEmp);
    wVincRat->FN("BDCHAVELAN").SetAsInteger(wChaveEntrada);
    if (!wOrdem.empty() && prLinha->BDORDEM > 0) wVincRat->FN(wOrdem).SetAsInteger(prLinha->BDORDEM);
    wVincRat->FN("BDORDEMRAT").SetAsInteger(prLinha->BDORDEMRAT);
    wVincRat->FN("BDFORMULA").SetAsString(prContas.wFormulaBusca.substr(0, 60));
    wVincRat->FN("BDCODEMPNAB").SetAsInteger(prCodEmpSCP);
    wVincRat->Post();
  } else {
    auto* wVinc = static_cast<TTOL_OKA_EMP_TMOVPADRAOMGR*>(FListaDAOOnLine[cVinculos]);
    wVinc->Append();
    wVinc->SetCHAVE(wChave);
    wVinc->SetCODEMP(prCodEmp);
    wVinc->SetChaveLan(wChaveEntrada);
    wVinc->SetORDEM(CampoInteiro(prItem, "BDORDEM"));
    wVinc->FN("BDFORMULA").SetAsString(prContas.wFormulaBusca);
    wVinc->SetCODEMPNAB(L.Empresa);
    wVinc->Post();
  }

  TDAOFactory* wUpd = FListaDAOOnLine[cUpdateConta];
  wUpd->Append();
  wUpd->FN("BDCODEMP").SetAsInteger(L.Empresa);
  wUpd->FN("BDCHAVELAN").SetAsInteger(wChave);
  wUpd->FN("BDCODPLAPADRAO").SetAsInteger(FTipoIntImp ? FTipoIntImp->FCODPLANOONLINE : 0);
  wUpd->FN("BDCODTPLA").SetAsInteger(prContas.wChave);
  if (TField* f = wUpd->FindField("BDCODPLANOONLINE")) f->SetAsInteger(FTipoIntImp ? FTipoIntImp->FCODPLANOONLINE : 0);
  if (TField* f = wUpd->FindField("BDCHAVE")) f->SetAsInteger(prContas.wChave);
  if (TField* f = wUpd->FindField("BDCHAVETITULO")) f->SetAsInteger(prContas.wChaveConfig);
  if (TField* f = wUpd->FindField("BDTIPOLAN")) f->SetAsInteger(0);
  if (TField* f = wUpd->FindField("BDCLASSIFBUSCA")) f->SetAsString(prContas.wClassifBusca);
  if (TField* f = wUpd->FindField("BDCLASSIFTITULO")) f->SetAsString(prContas.wClassifTitulo);
  wUpd->Post();

  FChaveContabilidade = wChave;
  ++FProximaChaveOnline;
}


TDAOFactory* TLancamentoItemPadraoMGR::GetQNAB_EMPRESAS_TLCC() {
  for (TDAOFactory* d : FListaDAOOnLine)
    if (d && d->InheritsFrom("TQNAB_EMPRESAS_TLCC")) return d;
  TDAOFactory* w = TQNAB_EMPRESAS_TLCC::CreateMgr(this, true);
  // It holds the rows of every entry of the import: owned, but no child of the item rows.
  RemoveAggregateDAO(w);
  FListaDAOOnLine.resize(std::max<size_t>(FListaDAOOnLine.size(), 3), nullptr);
  FListaDAOOnLine.push_back(w);
  return w;
}

bool TLancamentoItemPadraoMGR::TemCentroCustoRateio(TDAOFactory* prItem) const {
  if (!FOKA_EMP_TMOVRATPADRAO) return false;
  const TOKA_EMP_TMOVCCPADRAO_YKMGR* CC = FOKA_EMP_TMOVRATPADRAO->GetOKA_EMP_TMOVRATCCPADRAO();
  if (!CC) return false;
  TDAOFactory* I = prItem ? prItem : const_cast<TLancamentoItemPadraoMGR*>(this);
  const int wChave = CampoInteiro(I, "BDCHAVE"), wOrdem = CampoInteiro(I, "BDORDEM");
  for (const auto& c : CC->Linhas())
    if (c.BDCHAVE == wChave && c.BDORDEM == wOrdem && !CC->isOnListaDel(c.BDCODEMP, c.BDCHAVE, c.BDORDEM, c.BDORDEMCC))
      return true;
  return false;
}

int TLancamentoItemPadraoMGR::SetDadosCCRatItem(TDAOFactory* prItem, Currency prValor, bool prPorSCP, char prLado) {
  using namespace uLancamentoItemPadraoOnline_;
  if (!FOKA_EMP_TMOVRATPADRAO || prValor <= Currency()) return 0;
  TOKA_EMP_TMOVRATPADRAOMGR& R = *FOKA_EMP_TMOVRATPADRAO;
  const TOKA_EMP_TMOVCCPADRAO_YKMGR* CC = R.GetOKA_EMP_TMOVRATCCPADRAO();
  if (!CC) return 0;
  TDAOFactory* I = prItem ? prItem : this;
  const int wEmp = CampoInteiro(I, "BDCODEMP") > 0 ? CampoInteiro(I, "BDCODEMP") : GetCODEMP();
  const int wChave = CampoInteiro(I, "BDCHAVE"), wOrdem = CampoInteiro(I, "BDORDEM");
  // The item's lines that have cost-centre rows (a line without rows would take a share nobody
  // receives).
  std::vector<const TOKA_EMP_TMOVRATPADRAO*> wLinhas;
  for (const auto& l : R.Linhas()) {
    if (l.BDCODEMP != wEmp || l.BDCHAVE != wChave || l.BDORDEM != wOrdem) continue;
    if (R.isOnListaDel(l.BDCODEMP, l.BDCHAVE, l.BDORDEM, l.BDORDEMRAT)) continue;
    const bool wTemCC = std::any_of(CC->Linhas().begin(), CC->Linhas().end(), [&](const TOKA_EMP_TMOVCCPADRAO& c) {
      return c.BDCHAVE == wChave && c.BDORDEM == wOrdem && c.BDORDEMRAT == l.BDORDEMRAT &&
             !CC->isOnListaDel(c.BDCODEMP, c.BDCHAVE, c.BDORDEM, c.BDORDEMCC);
    });
    if (wTemCC) wLinhas.push_back(&l);
  }
  if (wLinhas.empty()) return 0;
  const int wSCPItem = prPorSCP ? GetCodEmpSCP(CampoInteiro(I, "BDCODSCP"), wEmp) : 0;
  const int wSCP = wSCPItem >= 1 ? wSCPItem : 0;
  TDAOFactory* wStaging = Importando() ? GetQNAB_EMPRESAS_TLCC() : nullptr;
  TContabilizacaoMGR* wContab = Importando() ? nullptr : Criar_Contabilizacao(100);
  int wEscritos = 0;
  for (const char s : {'D', 'C'}) {
    std::vector<const TOKA_EMP_TMOVRATPADRAO*> wLado;
    Currency wTotal;
    for (const TOKA_EMP_TMOVRATPADRAO* l : wLinhas) {
      const char wLadoLinha = l->Lado();
      if (wLadoLinha != s && wLadoLinha != 'T') continue;
      wLado.push_back(l);
      if (l->BDVALOR > Currency()) wTotal += l->BDVALOR;
    }
    Currency wDistribuido;
    for (size_t i = 0; i < wLado.size(); ++i) {
      Currency wParte;
      if (i + 1 == wLado.size())
        wParte = prValor - wDistribuido;
      else if (wTotal > Currency())
        wParte = RoundCurrency(prValor * std::max(wLado[i]->BDVALOR, Currency()) / wTotal, 2);
      else
        wParte = RoundCurrency(prValor / Currency(static_cast<int64_t>(wLado.size())), 2);
      wDistribuido += wParte;
      if (wParte <= Currency()) continue;
      // The line as one of this side only, so that its rows are written on this side alone.
      TOKA_EMP_TMOVRATPADRAO wLinha = *wLado[i];
      wLinha.bddeb = s == 'D' ? std::max(wLinha.bddeb, 1) : 0;
      wLinha.BDCRED = s == 'C' ? std::max(wLinha.BDCRED, 1) : 0;
      wEscritos += R.SetDadosCCImp(prLado, FChaveContabilidade, wSCP, wStaging, FContabilizaCFOP, wParte, wLinha,
                                   wContab);
    }
  }
  return wEscritos;
}

}  // namespace escrita

