// Checks of imported settlement rows: the start of a checking run, the checks of one row with the
// messages they add, and the alias check of the payment account.

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace movparpgto_validacao {

// A field that is absent from the dataset and one that is null both read as 0, which is why the
// checks below treat 0 in a key as not filled in.
int InteiroValidacao(TDAOFactory& prDAO, const char* prCampo) {
  TField* f = prDAO.FindField(prCampo);
  return (f && !f->IsNull()) ? f->AsInteger() : 0;
}

std::string Aspas(const std::string& prTexto) { return "'" + prTexto + "'"; }

// The grouped-posting number of a stored settlement of the manager's kind (0: not grouped).
int OrdemAgrupadaExistente(TMovParPgtoMGR& prMgr, int prEmp, int prChave, int prOrdem, int prCod) {
  // The payment table comes from the manager's current kind, so one query serves all kinds. No
  // stored row, or a null number, reads as 0 and therefore as not grouped.
  TTextoSQL w("select BDORDEMAGRUP from ");
  w.Identificador(prMgr.GetTabelas().Pagamento);
  w << " where BDCODEMP = " << prEmp << " and BDCHAVE = " << prChave << " and BDORDEMPAR = " << prOrdem
    << " and BDCODPGTOPAR = " << prCod;
  const Variant v = prMgr.Conexao().ValorSQL(w.Texto());
  return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
}

// The installment's value, and what the stored payments of it other than settlement prCod paid
// (kinds 0 and 1); false when the installment is not stored.
bool ParcelaArmazenada(TMovParPgtoMGR& prMgr, int prEmp, int prChave, int prOrdem, int prCod, Currency& prValor,
                       Currency& prPago) {
  const TTabelasBaixa t = prMgr.GetTabelas();
  // Settlement prCod is left out of the sum so that a row replacing it is not measured against its
  // own old value. With stored payments 1 of 30 and 2 of 50, checking settlement 2 returns 30 as
  // paid. A null kind counts as 1.
  TTextoSQL w("select P.BDVALORPAR, (select sum(B.BDVALORPGTOPAR) from ");
  w.Identificador(t.Pagamento);
  w << " B where B.BDCODEMP = P.BDCODEMP and B.BDCHAVE = P.BDCHAVE and B.BDORDEMPAR = P.BDORDEMPAR and "
       "coalesce(B.BDCODTIPOBAIXA, 1) in (0, 1) and B.BDCODPGTOPAR <> "
    << prCod << ") from ";
  w.Identificador(t.Parcela);
  w << " P where P.BDCODEMP = " << prEmp << " and P.BDCHAVE = " << prChave << " and P.BDORDEMPAR = " << prOrdem;
  const auto r = prMgr.Conexao().ConsultaSQL(w.Texto());
  // An installment stored with a null value is treated like one that is not stored. The two output
  // amounts are set only when the result is true.
  if (r.empty() || r[0][0].IsNull()) return false;
  prValor = r[0][0].AsCurrency();
  prPago = r[0][1].IsNull() ? Currency() : r[0][1].AsCurrency();
  return true;
}

}  // namespace movparpgto_validacao

std::string TMovParPgtoMGR::GetMsgIncons() {
  using namespace movparpgto_validacao;
  std::string w = GetNomeProcesso();
  // The presence of the field decides the wording, not its content: a null document number leaves
  // the text empty and does not fall back to the key.
  if (TField* f = FindField("BDNUMDOCINI"))
    w += " documento - " + (f->IsNull() ? std::string() : f->AsString());
  else
    w += " chave - " + Aspas(std::to_string(InteiroValidacao(*this, "BDCHAVE")));
  w += ", parcela - " + Aspas(std::to_string(InteiroValidacao(*this, "BDORDEMPAR"))) + ", pagamento - " +
       Aspas(std::to_string(InteiroValidacao(*this, "BDCODPGTOPAR")));
  return w;
}

// True means no conflict with the account type. Type 0 needs at least one digit and type 1 at
// least one capital A to Z, so "CX01" passes both, while "caixa" fails type 1. Blank aliases and
// other types pass here; a blank alias is dealt with at the end of GetInconsistenciaRegistroDAO.
bool TMovParPgtoMGR::GetValidaContaPesquisa(int prTipoConta) {
  TField* f = FindField("BDAPELIDOCONTA");
  if (!f || f->IsNull()) return true;
  const std::string a = Trim(f->AsString());
  if (a.empty()) return true;
  if (prTipoConta == 0)
    return std::any_of(a.begin(), a.end(), [](unsigned char ch) { return ch >= '0' && ch <= '9'; });
  if (prTipoConta == 1)
    return std::any_of(a.begin(), a.end(), [](unsigned char ch) { return ch >= 'A' && ch <= 'Z'; });
  return true;
}

bool TMovParPgtoMGR::GetIsParcelaImportada() {
  using namespace movparpgto_validacao;
  return ParcelaImportada(InteiroValidacao(*this, "BDCODEMP"), InteiroValidacao(*this, "BDCHAVE"),
                          InteiroValidacao(*this, "BDORDEMPAR"));
}

// The replaced settlements and the amounts paid in the run build up from row to row. They are
// emptied here because a second checking run would otherwise count the first run's payments
// against the balances again.
void TMovParPgtoMGR::GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) {
  TMovParPgto::GetInicioProcessoInconsistencia(prLista);
  FQtdTransacoes = 0;
  FChaveLanAnt = 0;
  FBaixasSubstituidas.clear();
  FPagoNaValidacao.clear();
  // The caller's list is adopted only when none is bound yet; an earlier binding stays in force.
  if (!FInconsistencias && prLista) FInconsistencias = prLista;
}

// Checks run in stages: period lock, existing settlement, then fields and balance. wParar set by
// one stage skips the later ones. Only a row that ends without a warning adds to the run's paid
// amounts and may be listed as a replacement.
void TMovParPgtoMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  using namespace movparpgto_validacao;
  TMovParPgto::GetInconsistenciaRegistroDAO(prLista);
  FLancamentoRepetido = false;
  FLancOnLineInconsistente = false;
  TInconsistencias_KVT* wLista = GetInconsistencias();
  TListaPK wPK = GetObjListaPK();
  if (const int wPulvo = InteiroValidacao(*this, "BDIDPULVO"); wPulvo > 0 && wPK.Valor("BDIDPULVO").IsNull())
    wPK.Add("BDIDPULVO", Variant(wPulvo));
  // Warnings given through this lambda also mark the row as inconsistent, which is what stops it
  // further down. A message added directly to wLista does not block the row.
  auto aviso = [&](const std::string& m) {
    wLista->Add_Atencao(m, false, &wPK);
    FLancOnLineInconsistente = true;
  };
  const std::string wPrefixo = GetMsgIncons();
  const int wEmp = InteiroValidacao(*this, "BDCODEMP");
  const int wChave = InteiroValidacao(*this, "BDCHAVE");
  const int wOrdem = InteiroValidacao(*this, "BDORDEMPAR");
  const int wCod = InteiroValidacao(*this, "BDCODPGTOPAR");
  TField* fData = FindField("BDDATAPGTOPAR");
  const TDateTime wData = (fData && !fData->IsNull()) ? fData->AsDateTime() : TDateTime();

  bool wParar = false;
  Currency wValor;
  bool wPagamento = false;
  // A lock checker supplied from outside takes precedence; otherwise one is created on first use
  // and kept for the following rows.
  if (!FBloqueio) {
    if (!FBloqueioProprio) FBloqueioProprio = new TBloqueioLancamento_KVT(this);
    FBloqueio = FBloqueioProprio;
  }
  // Period locked for the kind's process.
  if (!wData.IsEmpty()) {
    // A result of true means the period is locked. The same date is passed as start and end, so a
    // single day is tested.
    if (FBloqueio->Execute(wEmp, GetProcessoBloqueioLanc(), -1, wData, wData)) {
      aviso(wPrefixo + ": " + WP_NOMEUSUARIO() +
            ", você não tem permissão para gerar ou excluir nesse período, verifique os bloqueios de lançamentos.");
      wParar = true;
    }
  }
  // A settlement that already exists.
  if (!wParar && FDAOProvPgtoExistentes && FDAOProvPgtoExistentes->Active()) {
    TMovParPgtoMGR& e = *FDAOProvPgtoExistentes;
    bool wAchou = false;
    TDateTime wDataExistente;
    // The loop still advances once after a match, so the cursor ends one past the row found. That
    // is why the stored date is read inside the body and not after the loop.
    for (e.First(); !e.Eof() && !wAchou; e.Next()) {
      wAchou = InteiroValidacao(e, "BDCODEMP") == wEmp && InteiroValidacao(e, "BDCHAVE") == wChave &&
               InteiroValidacao(e, "BDORDEMPAR") == wOrdem && InteiroValidacao(e, "BDCODPGTOPAR") == wCod;
      if (wAchou)
        if (TField* f = e.FindField("BDDATAPGTOPAR"); f && !f->IsNull()) wDataExistente = f->AsDateTime();
    }
    if (wAchou) {
      // With replacement on, a stored settlement is refused if its own date is locked, even when
      // the imported row's date is open, or if it belongs to a grouped posting. Otherwise it is
      // only marked as repeated here, and is listed for replacement after the remaining checks
      // pass.
      if (FSubstituiDuplicata) {
        // Replacing it deletes its postings: a stored settlement in a locked period stays as it is.
        if (!wDataExistente.IsEmpty() && FBloqueio->Execute(wEmp, GetProcessoBloqueioLanc(), -1, wDataExistente, wDataExistente)) {
          aviso(wPrefixo + ": " + WP_NOMEUSUARIO() +
                ", você não tem permissão para gerar ou excluir nesse período, verifique os bloqueios de lançamentos.");
          wParar = true;
        } else if (OrdemAgrupadaExistente(*this, wEmp, wChave, wOrdem, wCod) > 0) {
          // Its postings are part of a grouped posting whose total would stay behind.
          aviso(wPrefixo + ": o pagamento existente faz parte de uma baixa agrupada e não pode ser substituído; "
                           "exclua a baixa agrupada antes de importar.");
          wParar = true;
        } else {
          FLancamentoRepetido = true;
        }
      } else {
        if (InteiroValidacao(*this, "BDIDPULVO") > 0)
          aviso(GetNomeProcesso() + " existente - Caso queira substituir o lançamento que já existe no sistema fiscal "
                                    "configure as ações de inconsistência para substituição");
        else
          aviso(GetNomeProcesso() + " existente: chave - " + Aspas(std::to_string(wChave)) + ", parcela - " +
                Aspas(std::to_string(wOrdem)) + ", pgto - " + Aspas(std::to_string(wCod)) + ".");
        wParar = true;
      }
    }
  }
  if (!wParar) {
    if (wChave == 0)
      aviso(wPrefixo + ": Nota fiscal não existente.");
    else if (wEmp == 0 || wChave < 0 || wOrdem == 0 || wCod == 0)
      aviso(wPrefixo + ": campos obrigatórios não preenchido.");
    TField* fValor = FindField("BDVALORPGTOPAR");
    wValor = (fValor && !fValor->IsNull()) ? fValor->AsCurrency() : Currency();
    TField* fTipo = FindField("BDCODTIPOBAIXA");
    // A missing or null kind counts as a payment, as do 0 and 1. Other kinds skip the balance
    // check and are not added to the run's paid amounts.
    wPagamento = !fTipo || fTipo->IsNull() || fTipo->AsInteger() == 0 || fTipo->AsInteger() == 1;
    if (wValor == Currency()) {
      aviso(wPrefixo + ": valor da parcela não informada.");
    } else if (wValor < Currency()) {
      aviso(wPrefixo + ": valor do pagamento negativo (" + wValor.ToFixed(2) + ").");
    } else if (wPagamento && wChave > 0 && !(FImportadasForaDoSaldo && GetIsParcelaImportada())) {
      // A payment never exceeds what is left of its stored installment, after the other payments
      // stored and those of the rows checked before in this run.
      Currency wValorParcela, wPago;
      if (ParcelaArmazenada(*this, wEmp, wChave, wOrdem, wCod, wValorParcela, wPago)) {
        // Rows checked earlier in this run are not stored yet, so their amounts are added by hand.
        // For an installment of 100 with 30 stored and 50 from an earlier row, 20 is left: a row
        // of 20 passes and one of 25 is reported.
        const auto i = FPagoNaValidacao.find({wEmp, wChave, wOrdem});
        if (i != FPagoNaValidacao.end()) wPago += i->second;
        const Currency wSaldo = wValorParcela - wPago;
        // Both sides are rounded to cents so that a difference below a cent raises no warning. A
        // balance below zero is shown as 0.00 in the message.
        if (RoundCurrency(wValor, 2) > RoundCurrency(wSaldo, 2))
          aviso(wPrefixo + ": valor do pagamento (" + wValor.ToFixed(2) + ") superior ao saldo da parcela (" +
                (wSaldo < Currency() ? Currency() : wSaldo).ToFixed(2) + ").");
      }
    }
    if (wData.IsEmpty()) aviso(wPrefixo + ": data de vencimento não informada.");
    if (!GetValidaContaPesquisa(FTipoConta)) {
      if (FTipoConta == 0)
        aviso(wPrefixo + ": Este registro contém apelido como conta e no filtro foi informado código da conta.");
      else if (FTipoConta == 1)
        aviso(wPrefixo + ": Este registro contém código como conta e no filtro foi informado apelido da conta.");
    }
  }
  // Every row stopped by a check is flagged, so that it is never confirmed as if it were sound.
  if (FLancOnLineInconsistente) {
    // The return below comes before the paid amounts are updated, so a rejected row does not use
    // up balance that a later row may need.
    if (TField* f = FindField("BDINCONSISTENTE")) {
      Edit();
      f->SetAsInteger(1);
      Post();
    }
    return;
  }
  // A key seen for the first time starts from a zero amount.
  if (wPagamento) FPagoNaValidacao[{wEmp, wChave, wOrdem}] += wValor;
  // A sound row that repeats a stored settlement replaces it when the session is written.
  if (FLancamentoRepetido) {
    // The same settlement may come twice in one import; it is listed once.
    const std::array<int, 4> wBaixa{wEmp, wChave, wOrdem, wCod};
    if (std::find(FBaixasSubstituidas.begin(), FBaixasSubstituidas.end(), wBaixa) == FBaixasSubstituidas.end())
      FBaixasSubstituidas.push_back(wBaixa);
  }
  // The comparison is on the exact class name, so the account step below is reached by the derived
  // managers only.
  if (ClassName() == "TMovParPgtoMGR") return;
  TField* fApelido = FindField("BDAPELIDOCONTA");
  FApelidoConta = (fApelido && !fApelido->IsNull()) ? fApelido->AsString() : std::string();
  // The cast is valid because the class name was matched first and the && stops evaluation
  // otherwise.
  const bool wIgnoraApelido =
      ClassName() == "TMovParPgtoSerMGR" && static_cast<TMovParPgtoSerMGR*>(this)->GetIgnoraApelido();
  // A blank payment account only adds a message: the row was not flagged, but GetInsertsOnline is
  // not called for it.
  if (!Trim(FApelidoConta).empty() || wIgnoraApelido)
    GetInsertsOnline(false);
  else
    wLista->Add_Atencao(wPrefixo + ": conta de pagamento em branco.", false, &wPK);
}

}  // namespace escrita
