// Accounting of real-estate operations: the provision of the sale (split among the acquirers), the
// values received and returned at a cancellation, their cost-centre split and the replacement of
// the stored postings on a save.

#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVADQUIRENTE.h"
#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVRATOPEIMOBI.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_EMP_TMOVOPIMOBILIARIA_F200Online_ {

// The three texts keep the failures apart for the user: no complete provision account pair, or
// only one account set for the values received or returned at a cancellation. The provision text
// is followed by the classification that was searched.
const char* const cSemContaProvisao =
    "Conta(s) do lançamento de operação imobiliária não informada(s) para configuração do plano de "
    "contabilização da empresa";
const char* const cSemContaRecebido =
    "Conta(s) do lançamento de valor recebido até o momento do distrato não informada(s) para configuração do "
    "plano de contabilização da empresa";
const char* const cSemContaDevolvido =
    "Conta(s) do lançamento de valor devolvido ao cliente pelo distrato não informada(s) para configuração do "
    "plano de contabilização da empresa";

// Both or neither provision account: both sides; else the side of the only account.
char LadosProvisao(const TConf_Online_Lista& c) {
  // A debit account of 10 with a credit account of 0 gives 'D', the reverse gives 'C', and 10 with
  // 20 gives 'T'. Comparing the two flags for equality covers both and neither in one test.
  const bool d = c.wDebitoProv > 0, k = c.wCreditoProv > 0;
  if (d == k) return 'T';
  return k ? 'C' : 'D';
}

}  // namespace uOKA_EMP_TMOVOPIMOBILIARIA_F200Online_

using namespace uOKA_EMP_TMOVOPIMOBILIARIA_F200Online_;

// The removals are queued in the accounting object before GetInsertsOnline adds the new postings.
// In the other order the delete statements, which select by company and operation key, could also
// take the postings just made.
bool TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::OnLine() {
  if (!TOKA_EMP_TMOVOPIMOBILIARIA_F200::OnLine()) return false;
  // Staged rows are posted by the review checks of their import.
  if (FTypePost == tpIntegracao) return true;
  TContabilizacaoMGR* wContab = GetContabilizacao();
  // Without an accounting object the save still succeeds, and the stored postings stay as they are
  // because nothing has been queued for removal yet.
  if (!wContab) return true;
  DeleteDadosOnLine();
  for (const std::string& wSQL : TomaListaDelete()) wContab->AddInsert_Adicional(wSQL);
  GetInsertsOnline();
  // The apportionment lines are saved with the operation, in the same transaction.
  if (FRateio && FOnlinePorRateio) FRateio->GravaLinhas(*wContab);
  return true;
}

void TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::DeleteDadosOnLine() {
  // A validation run must leave the stored postings alone, since it puts none in their place.
  if (FValidarOnline) return;
  // For company 1 and operation 50 the condition is "t.BDCODEMP = 1 and t.BDCHAVELAN = 50". The
  // alias t must match the one passed to SQLExclusaoVinculos below.
  TTextoSQL c("t.BDCODEMP = ");
  c << GetCODEMP() << " and t.BDCHAVELAN = " << GetCHAVE();
  TTextoSQL wOperacao = c;
  // The provision postings (their account update names the provision's classification) stay.
  if (FNaoAlteraProvisaoLan)
    wOperacao << " and not exists (select 1 from TOL_UPDATE_CONTA u where u.BDCODEMP = coalesce(nullif(t.BDCODEMPNAB, "
                 "0), t.BDCODEMP) and u.BDCHAVELAN = t.BDCHAVE and u.BDCLASSIFBUSCA like '%.A00000222')";
  // When the provision is kept, its account update is searched under BDCODEMPNAB, or under
  // BDCODEMP when that is null or 0. GetInsertsOnline tests the same flag and skips the provision,
  // so the two methods must change together or it would be lost or doubled.
  for (const std::string& w : TOKA_EMP_TMOVDEMAISDOC_F100MGR::SQLExclusaoVinculos("TOL_OKA_EMP_TMOVOPIMOB_F200", "t",
                                                                                   wOperacao))
    AddListaDelete(w);
  // This uses the plain condition c, so apportionment postings are removed even when the provision
  // is kept; GetInsertsOnline posts them again from their lines.
  for (const std::string& w : TOKA_EMP_TMOVDEMAISDOC_F100MGR::SQLExclusaoVinculos("TOL_OKA_EMP_TMOVRATOPEIMOBI", "t", c))
    AddListaDelete(w);
}

// The order of the result matters, because GetInsertsOnline matches each acquirer to its part of
// the value by position. Fewer than two entries means that the provision is not split.
std::vector<std::pair<int, Currency>> TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::LeAdquirentes() {
  std::vector<std::pair<int, Currency>> w;
  const int wEmp = GetCODEMP(), wChave = GetCHAVE();
  // A re-accounting reads the stored acquirers, never those held by a screen.
  if (!FRecontabilizando && fOKA_EMP_TMOVADQUIRENTE && fOKA_EMP_TMOVADQUIRENTE->Active()) {
    TOKA_EMP_TMOVADQUIRENTEMGR* a = fOKA_EMP_TMOVADQUIRENTE;
    // The scan moves the cursor of a dataset that a screen may be showing, so the current record
    // is noted here and restored after the loop.
    const int wRecNo = a->GetRecNo();
    for (a->First(); !a->Eof(); a->Next())
      if (a->CampoInteiro("BDCODEMP") == wEmp && a->CampoInteiro("BDCHAVE") == wChave)
        w.emplace_back(a->CampoInteiro("BDCODTER"), a->CampoMoeda("BDPERCENTUAL"));
    if (wRecNo > 0) a->SetRecNo(wRecNo);
    // Held rows win only when at least one belongs to this operation; otherwise the search goes on
    // to the stored rows.
    if (!w.empty()) return w;
  }
  // An import session relies on its staged rows alone. With none for the operation the list is
  // empty and the provision is posted whole.
  if (FTypePost == tpIntegracao) return w;
  TTextoSQL q("select BDCODTER, BDPERCENTUAL from OKA_EMP_TMOVADQUIRENTE where BDCODEMP = ");
  q << wEmp << " and BDCHAVE = " << wChave << " order by BDORDEM";
  for (const auto& l : Conexao().ConsultaSQL(q.Texto()))
    w.emplace_back(l[0].IsNull() ? 0 : l[0].AsInteger(), l[1].IsNull() ? Currency() : l[1].AsCurrency());
  return w;
}

// Fills the fields that SetArrayComplementoHistorico hands over, so it must run first. Each text
// is emptied or overwritten, so that a value from the previous operation of a re-accounting run
// cannot reach this one's history.
void TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::LeDescricoes() {
  FNRCONTRATO = Trim(GetNRCONTRATO());
  FINFCOMPOPIMOB = GetINFCOMPLEMENTAR();
  FNOMPART.clear();
  FCNPJPART.clear();
  if (const int wTer = CampoInteiro("BDCODTER"); wTer > 0) {
    TTextoSQL w("select first 1 bdnometer, bdcgcter from SP_TERCEIRO(");
    w << wTer << ")";
    if (const auto l = Conexao().ConsultaSQL(w.Texto()); !l.empty()) {
      FNOMPART = l[0][0].AsStringDef();
      FCNPJPART = l[0][1].AsStringDef();
    }
  }
  // RDB$DATABASE is Firebird's one-row system table, so the three lookups come back in one row. A
  // name that is not found is null in its column and does not remove the other two.
  TTextoSQL w("select (select first 1 e.BDNOMEEMPRE from OKA_EMP_TCADEMPREENDIMENTO e where e.BDCODEMP = ");
  w << GetCODEMP() << " and e.BDCODEMPREENDIMENTO = " << CampoInteiro("BDCODEMPREENDIMENTO")
    << "), (select first 1 u.BDDESCRICAO from OKA_BASE_TCADUNIDIMOBILIARIA u where u.BDCODEMP = " << GetCODEMP()
    << " and u.BDCODEMPREENDIMENTO = " << CampoInteiro("BDCODEMPREENDIMENTO")
    << " and u.BDCODIGOUNIIMOB = " << CampoInteiro("BDCODIGOUNIIMOB")
    << "), (select first 1 t.BDDESCRICAO from OKA_BASE_TTABTIPOOPF200 t where t.BDTIPOOPERIMOB = "
    << CampoInteiro("BDTIPOOPERIMOB") << ") from RDB$DATABASE";
  const auto l = Conexao().ConsultaSQL(w.Texto());
  FEMPREEND = l.empty() ? std::string() : l[0][0].AsStringDef();
  FUNIDIMOB = l.empty() ? std::string() : l[0][1].AsStringDef();
  FTIPOPE = l.empty() ? std::string() : l[0][2].AsStringDef();
}

// Must be called again whenever one of these fields changes before a posting, as the loop over the
// acquirers does. The contract number serves two markers, *NUMCONT and *NRDOC.
void TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::SetArrayComplementoHistorico() {
  SetArrayCompHist({{"*NUMCONT", FNRCONTRATO},
                    {"*NOMEPART", FNOMPART},
                    {"*CNPJPART", FCNPJPART},
                    {"*TIPOPE", FTIPOPE},
                    {"*EMPREEND", FEMPREEND},
                    {"*UNIDIMOB", FUNIDIMOB},
                    {"*INFCOMPOPIMOB", FINFCOMPOPIMOB},
                    {"*NRDOC", FNRCONTRATO}});
}

void TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::SetDadosCCProvisao(int prChaveLan, Currency prValor, bool prTDCFixo,
                                                            char prLados) {
  // A key of 0 means that no posting was made, so there is nothing to tie the cost-centre lines
  // to.
  if (FValidarOnline || FImportacaoLay || !FOKA_EMP_TMOVCCPADRAO || prChaveLan <= 0) return;
  TOKA_EMP_TMOVCCOPIMOBI_F200_PROVMGR* cc = FOKA_EMP_TMOVCCPADRAO;
  cc->SetEmpresa(GetCODEMP());
  cc->SetBDChave(GetCHAVE());
  cc->SetChaveLanOnline(prChaveLan);
  cc->SetContabilizaCFOP(FConta.wContabilizaCFOP);
  // Exactly one destination is looked up: the staging dataset in an import session, the accounting
  // object otherwise. The other is passed as null.
  TContabilizacaoMGR* wContab = FTypePost == tpIntegracao ? nullptr : GetContabilizacao();
  TDAOFactory* wStaging = FTypePost == tpIntegracao ? GetDAOOnlineImob(cOnlineImobCC) : nullptr;
  cc->ADDOnlineCC('C', wContab, wStaging, prValor, GetCodEmpSCP(), prTDCFixo, prLados);
}

// Accounts are resolved first, then the history texts, then the provision is posted by one of
// three routes: apportionment lines, a single posting or one per acquirer. The cancellation values
// come last. A missing provision account ends the method early, so the cancellation values are not
// posted either.
void TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::GetInsertsOnline() {
  const int wEmp = GetCODEMP();
  FCodEmp = wEmp;
  if (GetNaoContabilizar(wEmp, CampoInteiro("BDCODEMPREENDIMENTO"))) return;
  const bool wImportacao = FTypePost == tpIntegracao;
  if (FIncorporadora) SetEmpreendimentoUnidade(CampoInteiro("BDCODEMPREENDIMENTO"), CampoInteiro("BDCODIGOUNIIMOB"));
  // The operation type is the registry's number of the row, never digits read from a description.
  FOperImob = CampoInteiro("BDTIPOOPERIMOB");
  const TDateTime wContrato = GetDATACONTRATO();
  const TDateTime wDistrato = CampoData("BDDATADISTRATO");
  // The accounting plan is taken at the contract date and also used for the cancellation accounts,
  // although those are looked up at the cancellation date.
  const int wPlano = TContabilizacaoMGR::LeTipoIntImp(Conexao(), wEmp, DateToRef(wContrato)).FCODPLANOONLINE;
  FConta = GetContas(wContrato, ttoLan, FOperImob, wPlano);
  FContaVlrRecContr = GetContas(wDistrato, ttoVlrRecContr, FOperImob, wPlano);
  FContaVlrDevContr = GetContas(wDistrato, ttoVlrDevContr, FOperImob, wPlano);
  // The list is emptied only on an ordinary save. A re-accounting run gathers messages over many
  // operations and compares their count later, so clearing here would hide the errors of earlier
  // operations.
  if (FInconsistencia && !wImportacao && !FRecontabilizando) FInconsistencia->Clear();
  TContabilizacaoMGR* wContab = GetContabilizacao();

  if (FConta.wDebitoProv <= 0 || FConta.wCreditoProv <= 0) {
    if (FInconsistencia) FInconsistencia->Add_Erro(cSemContaProvisao + std::string(" ") + FConta.wClassifBusca);
    return;
  }
  if (!wImportacao && wContab &&
      !wContab->ContaPodeContabilizar(wEmp, FConta.wDebitoProv, FConta.wCreditoProv, wContrato,
                                      "TfrLancOperImobiliariasF200", FInconsistencia))
    return;

  LeDescricoes();
  SetArrayComplementoHistorico();
  const Currency wVenda = GetVLRINCIALVENDA();
  const auto wAdquirentes = LeAdquirentes();
  // The split among acquirers needs all three: a provision that may change, at least two acquirers
  // and no apportionment. One acquirer with 100 percent therefore takes the single posting.
  if (FNaoAlteraProvisaoLan || wAdquirentes.size() < 2 || FOnlinePorRateio) {
    // Accounted by apportionment: its lines post in place of the provision.
    if (FOnlinePorRateio && FRateio && !wImportacao) {
      FRateio->SetEntrada(wEmp, GetCHAVE(), 0, 0, 0);
      FRateio->SetDataLan(wContrato);
      FRateio->SetTipoOpe(FOperImob);
      FRateio->SetOnlinePorRateio(true);
      if (!FValidarOnline && wContab) FRateio->OnLine(*wContab);
    }
    if (!FNaoAlteraProvisaoLan && !FOnlinePorRateio) {
      // Cleared so that a key left by an earlier posting cannot be taken for this one. If
      // ADDOnlineMov sets no key, SetDadosCCProvisao receives 0 and returns.
      FChaveContab = 0;
      ADDOnlineMov(TDC::T, FConta, wVenda, wContrato, true, false);
      // The cost-centre split follows the provision posting, whatever is posted after it.
      SetDadosCCProvisao(FChaveContab, wVenda, false, LadosProvisao(FConta));
    }
  } else {
    std::vector<Currency> wPerc;
    for (const auto& a : wAdquirentes) wPerc.push_back(a.second);
    // The loop reads wPartes[i] for acquirer i, so there must be one part per percentage, in the
    // same order.
    const std::vector<Currency> wPartes = GetPartesAdquirentes(wVenda, wPerc);
    // The operation's own participant is set aside because the loop overwrites both fields. It is
    // put back afterwards so that the cancellation postings name that participant and not the last
    // acquirer.
    const std::string wNome = FNOMPART, wCNPJ = FCNPJPART;
    for (size_t i = 0; i < wAdquirentes.size(); ++i) {
      // GetParticipanteAdquirente returns this value, so it must be set before ADDOnlineMov runs
      // and go back to 0 after the loop.
      FAdquirenteAtual = wAdquirentes[i].first;
      FNOMPART.clear();
      FCNPJPART.clear();
      TTextoSQL w("select first 1 bdnometer, bdcgcter from SP_TERCEIRO(");
      w << FAdquirenteAtual << ")";
      if (const auto l = Conexao().ConsultaSQL(w.Texto()); !l.empty()) {
        FNOMPART = l[0][0].AsStringDef();
        FCNPJPART = l[0][1].AsStringDef();
      }
      SetArrayComplementoHistorico();
      FChaveContab = 0;
      ADDOnlineMov(TDC::T, FConta, wPartes[i], wContrato, false, true);
      SetDadosCCProvisao(FChaveContab, wPartes[i], true, 'T');
    }
    FAdquirenteAtual = 0;
    FNOMPART = wNome;
    FCNPJPART = wCNPJ;
    SetArrayComplementoHistorico();
  }

  // The values of a cancellation, whatever the number of acquirers.
  const struct {
    TConf_Online_Lista* Conta;
    Currency Valor;
    const char* Erro;
  } wDistratos[] = {{&FContaVlrRecContr, GetVLRREC(), cSemContaRecebido},
                    {&FContaVlrDevContr, GetVLRDEV(), cSemContaDevolvido}};
  for (const auto& d : wDistratos) {
    // Both accounts set gives a posting, only one gives the error, and neither is skipped without
    // a message. Unlike the provision, these accounts may be left unconfigured.
    const bool wDeb = d.Conta->wDebitoPgto > 0, wCred = d.Conta->wCreditoPgto > 0;
    if (wDeb && wCred)
      ADDOnlineMov(TDC::T_PAG, *d.Conta, d.Valor, wDistrato, false, false);
    else if ((wDeb || wCred) && FInconsistencia)
      FInconsistencia->Add_Erro(d.Erro);
  }
}

// Answers 0 outside the split among acquirers, including for a provision posted whole and for the
// cancellation values.
int TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::GetParticipanteAdquirente() { return FAdquirenteAtual; }

// ---- re-accounting ------------------------------------------------------------------------------

namespace uOKA_EMP_TMOVOPIMOBILIARIA_F200Online_ {

// The text opens with "where" and expects the operations table under the alias op, so callers can
// only append further "and" conditions. An end date of 0 leaves out the upper bound and takes
// every contract from the start date on.
TTextoSQL FiltroPeriodo(TDateTime prDataIni, TDateTime prDataFim, int prEmpresa) {
  TTextoSQL w(" where op.BDCODEMP = ");
  w << prEmpresa << " and op.BDDATACONTRATO >= ";
  w.Data(prDataIni);
  if (prDataFim.Value > 0) {
    w << " and op.BDDATACONTRATO <= ";
    w.Data(prDataFim);
  }
  return w;
}

}  // namespace uOKA_EMP_TMOVOPIMOBILIARIA_F200Online_

std::vector<std::string> TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::GetScriptDeleteIntermediarios(TDateTime prDataIni,
                                                                                           TDateTime prDataFim,
                                                                                           int /*prNovoPlano*/,
                                                                                           int prEmpresa) {
  // The link table holds no contract date, so the period is tested on the operation, matched
  // through BDCHAVELAN. The company is fixed on both sides because operation keys are compared
  // without it.
  TTextoSQL w("delete from TOL_OKA_EMP_TMOVOPIMOB_F200 t where t.BDCODEMP = ");
  w << prEmpresa << " and exists (select 1 from OKA_EMP_TMOVOPIMOBILIARIA_F200 op"
    << FiltroPeriodo(prDataIni, prDataFim, prEmpresa) << " and op.BDCHAVE = t.BDCHAVELAN)";
  return {w.Texto()};
}

// Works on the manager's own rows and drives GetInsertsOnline for each, directly and not through
// OnLine. No stored postings are therefore removed here; GetScriptDeleteIntermediarios builds the
// statement for that.
bool TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prNovoPlano,
                                                       int prEmpresa, TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVOPIMOBILIARIA_F200::ReContabiliza(prDataIni, prDataFim, prNovoPlano, prEmpresa, prLista);
  Criar_Contabilizacao(100);
  // Kept so that TFim can hand it back; during the run the messages of GetInsertsOnline go to
  // prLista.
  TInconsistencias_KVT* wListaAntes = GetInconsistencia();
  SetInconsistencia(prLista);
  FRecontabilizando = true;
  // The flag and the list are given back however the run ends.
  struct TFim {
    TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR* M;
    TInconsistencias_KVT* Lista;
    ~TFim() {
      M->FRecontabilizando = false;
      M->SetValidarOnline(false);
      M->SetInconsistencia(Lista);
    }
  } wFim{this, wListaAntes};
  TTextoSQL w("select op.* from OKA_EMP_TMOVOPIMOBILIARIA_F200 op");
  w << FiltroPeriodo(prDataIni, prDataFim, prEmpresa) << " order by op.BDCODEMP, op.BDCHAVE";
  CommandText(w.Texto());
  // Only messages added by this run count. With 3 already in the list, 3 after the check lets the
  // posting pass run and 4 stops it. With no list, the posting pass runs regardless.
  const int wErrosAntes = prLista ? prLista->Count() : 0;
  for (bool wValidar : {true, false}) {
    // Nothing is posted when the check found missing accounts.
    if (!wValidar && prLista && prLista->Count() > wErrosAntes) break;
    SetValidarOnline(wValidar);
    // First is needed in both passes, since the checking pass leaves the cursor at the end.
    for (First(); !Eof(); Next()) {
      // The cost-centre lines are reloaded for each row because SetDadosCCProvisao works with
      // those held by the object, which would otherwise belong to the previous operation.
      if (FOKA_EMP_TMOVCCPADRAO) FOKA_EMP_TMOVCCPADRAO->CarregaLinhasBanco(Conexao(), GetCODEMP(), GetCHAVE());
      // An operation with stored apportionment lines is accounted through them.
      FOnlinePorRateio = false;
      if (FRateio) {
        // The key must be set before CarregaLinhas, so that the lines read are those of the
        // current row. Finding at least one line turns on the apportionment route for this
        // operation alone.
        FRateio->SetEntrada(GetCODEMP(), GetCHAVE(), 0, 0, 0);
        FRateio->CarregaLinhas();
        FOnlinePorRateio = !FRateio->Linhas().empty();
      }
      GetInsertsOnline();
    }
    // Reset so that the choice made for the last operation does not carry over to a later save
    // through this manager.
    FOnlinePorRateio = false;
  }
  return true;
}

}  // namespace escrita
