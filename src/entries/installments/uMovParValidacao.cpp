// Checks of imported installments before an import is confirmed, and the payments imported with
// them.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "entries/installments/uMovParDBMGR.h"
#include "entries/installments/uMovParDemDocDBMGR.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uMovParPgtoDBMGR.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "entries/installments/uMovParSerDBMGR.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace movpar_validacao {

// Absent and null fields both give 0, so a key column missing from a dataset compares as 0 instead
// of raising an error.
int InteiroParcela(TDAOFactory& prDAO, const char* prCampo) {
  TField* f = prDAO.FindField(prCampo);
  return (f && !f->IsNull()) ? f->AsInteger() : 0;
}

std::string AspasParcela(int prValor) { return "'" + std::to_string(prValor) + "'"; }

// The installment table of a settlement table ("...PARPGTO" -> "...PAR").
std::string TabelaParcela(const std::string& prTablePgto) {
  // Drops the last four characters by length, without looking at what they are:
  // "OKA_EMP_TMOVSAIPARPGTO" gives "OKA_EMP_TMOVSAIPAR". Names of four characters or fewer come
  // back unchanged.
  return prTablePgto.size() > 4 ? prTablePgto.substr(0, prTablePgto.size() - 4) : prTablePgto;
}

}  // namespace movpar_validacao

// A null company removes the company condition, and with an empty prWhere as well the whole table
// is read. prWhere must hold just the condition, since the word "where" is added here.
std::string TMovParMGR::GetSqlProvisaoEntExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere,
                                                    const std::string& prCampos) {
  using namespace movpar_validacao;
  std::string w = "select";
  // A caller's own column list should include bdcodemp, bdchave and bdordempar: the check for
  // stored installments compares these three, and a column left out would read as 0.
  if (!Trim(prCampos).empty())
    w += " " + prCampos + " ";
  else
    w += ClassName() == "TMovParEntMGR" ? " * " : " bdcodemp, bdchave, bdordempar, bddatavenctopar";
  w += " from " + TabelaParcela(GetTablePgto()) + " ";
  std::string wCond;
  if (!prCODEMP.IsNull()) wCond = "bdcodemp = " + std::to_string(prCODEMP.AsInteger());
  if (!prWhere.Vazio()) wCond += (wCond.empty() ? " " : " and ") + prWhere.Texto() + " ";
  if (!wCond.empty()) w += "where " + wCond + " ";
  return w + "order by bdcodemp, bdchave, bdordempar ";
}

// Opens a second manager of the same kind over the stored installments, for
// GetInconsistenciaRegistroDAO to search. A class name outside the three tested gets the
// TMovParDemDocMGR manager.
void TMovParMGR::SetDAOProvisaoExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere) {
  FDAOProvisaoExistentes.reset();
  const std::string c(ClassName());
  TMovParMGR* w = nullptr;
  if (c == "TMovParEntMGR")
    w = TMovParEntMGR::CreateMgr(nullptr, false);
  else if (c == "TMovParSaiMGR")
    w = TMovParSaiMGR::CreateMgr(nullptr, false);
  else if (c == "TMovParSerMGR")
    w = TMovParSerMGR::CreateMgr(nullptr, false);
  else
    w = TMovParDemDocMGR::CreateMgr(nullptr, false);
  // Ownership is taken before the connection and the query are set, so an exception in either does
  // not leak the new manager. It shares this manager's connection.
  FDAOProvisaoExistentes.reset(w);
  w->SetConexao(&Conexao());
  w->CommandText(GetSqlProvisaoEntExistentes(prCODEMP, prWhere));
}

std::string TMovParMGR::GetMsgIncons() {
  using namespace movpar_validacao;
  std::string w = GetNomeProcesso();
  if (TField* f = FindField("BDNRDOC"))
    w += " documento - " + (f->IsNull() ? std::string() : f->AsString());
  else
    w += " chave - " + AspasParcela(InteiroParcela(*this, "BDCHAVE"));
  return w + ", parcela - " + AspasParcela(InteiroParcela(*this, "BDORDEMPAR"));
}

// Holds what one checking pass can reuse between rows. It lives from
// GetInicioProcessoInconsistencia to GetFimProcessoInconsistencia; when it is absent, the row
// check still works by searching the datasets anew for each row.
struct TMovParMGR::TBloqueiosChecagem {
  TBloqueioLancamento_KVT Bloqueio{nullptr};
  // Built on Bloqueio, so it must stay declared after it: members are constructed in declaration
  // order and destroyed in reverse.
  TBloqueioLancamento_KVT::TLote Lote{Bloqueio};
  // The payments imported with the installments, summed per installment (company, key, order) in
  // one walk of their manager, at the first row of the pass that asks.
  TMovParPgtoMGR* Pagamentos = nullptr;
  std::map<std::array<int, 3>, Currency> Pagos;
  // The stored installments (company, key, order), read from their manager at the first row that asks.
  bool ExistentesLidas = false;
  std::set<std::array<int, 3>> Existentes;
};

// A new object for each pass keeps stored keys and payment sums of an earlier pass from being
// reused after the data has changed.
void TMovParMGR::GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) {
  TMovPar::GetInicioProcessoInconsistencia(prLista);
  FBloqueiosChecagem = std::make_shared<TBloqueiosChecagem>();
}

void TMovParMGR::GetFimProcessoInconsistencia(TInconsistencias_KVT* prLista) {
  FBloqueiosChecagem.reset();
  TMovPar::GetFimProcessoInconsistencia(prLista);
}

// Checks one installment in stages: period lock, already stored, required fields, then the
// payments imported with it. A lock or a stored duplicate skips the later checks, but the
// settlement manager is still told the outcome at the end.
void TMovParMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  using namespace movpar_validacao;
  TMovPar::GetInconsistenciaRegistroDAO(prLista);
  // Without a list only the inherited check runs: nothing is flagged and the settlement manager is
  // left untouched.
  if (!prLista) return;
  TListaPK wPK = GetObjListaPK();
  if (const int wPulvo = InteiroParcela(*this, "BDIDPULVO"); wPulvo > 0 && wPK.Valor("BDIDPULVO").IsNull())
    wPK.Add("BDIDPULVO", Variant(wPulvo));
  // The count is taken after the inherited check, so the comparison at the end sees only warnings
  // added from here on.
  FQtdRegInconsDAOAtu = prLista->Count();
  FLancBloqExistente = false;
  bool wMarcada = false;
  auto aviso = [&](const std::string& m, TCategoriaInconsistencia prCategoria = ciNenhum) {
    prLista->Add_Atencao(m, false, &wPK, prCategoria);
    wMarcada = true;
  };
  const int wEmp = InteiroParcela(*this, "BDCODEMP");
  const int wChave = InteiroParcela(*this, "BDCHAVE");
  const int wOrdem = InteiroParcela(*this, "BDORDEMPAR");

  // Period lock of the entry date.
  TField* fDataLanc = FindField("BDDATALANC");
  if (fDataLanc && !fDataLanc->IsNull() && !Trim(fDataLanc->AsString()).empty()) {
    const TDateTime wData = fDataLanc->AsDateTime();
    // Outside a pass a lock checker is created for this row alone. The optional is declared in the
    // enclosing block so that the reference stays valid until the test is done.
    std::optional<TBloqueioLancamento_KVT> wAvulso;
    TBloqueioLancamento_KVT& wBloqueio = FBloqueiosChecagem ? FBloqueiosChecagem->Bloqueio : wAvulso.emplace(nullptr);
    if (wBloqueio.Execute(wEmp, GetProcessoBloqueioLanc(), -1, wData, wData)) {
      aviso(GetMsgIncons() + ": " + WP_NOMEUSUARIO() +
            ", você não tem permissão para gerar ou excluir nesse período, verifique os bloqueios de lançamentos.");
      FLancBloqExistente = true;
    }
  }
  // Already in the books.
  if (!FLancBloqExistente && FDAOProvisaoExistentes && FDAOProvisaoExistentes->Active() && !FSubstituiDuplicata) {
    TMovParMGR& e = *FDAOProvisaoExistentes;
    bool wAchou = false;
    if (FBloqueiosChecagem) {
      TBloqueiosChecagem& c = *FBloqueiosChecagem;
      // A separate flag records that the read took place. Testing for an empty set instead would
      // walk the dataset again on each row whenever nothing is stored.
      if (!c.ExistentesLidas) {
        c.ExistentesLidas = true;
        for (e.First(); !e.Eof(); e.Next())
          c.Existentes.insert({InteiroParcela(e, "BDCODEMP"), InteiroParcela(e, "BDCHAVE"), InteiroParcela(e, "BDORDEMPAR")});
      }
      wAchou = c.Existentes.count({wEmp, wChave, wOrdem}) > 0;
    } else {
      for (e.First(); !e.Eof() && !wAchou; e.Next())
        wAchou = InteiroParcela(e, "BDCODEMP") == wEmp && InteiroParcela(e, "BDCHAVE") == wChave &&
                 InteiroParcela(e, "BDORDEMPAR") == wOrdem;
    }
    if (wAchou) {
      if (InteiroParcela(*this, "BDIDPULVO") > 0)
        aviso(GetNomeProcesso() + " existente - Caso queira substituir o lançamento que já existe no sistema fiscal "
                                  "configure as ações de inconsistência para substituição",
              ciRegistroDuplicado);
      else
        aviso(GetNomeProcesso() + " existente: chave - " + AspasParcela(wChave) + ", parcela - " + AspasParcela(wOrdem) +
                  ".",
              ciRegistroDuplicado);
      // The same flag serves a locked period and a stored duplicate, since both make the field and
      // payment checks below pointless.
      FLancBloqExistente = true;
    }
  }
  if (!FLancBloqExistente) {
    // One key message at most: a zero key is reported as a missing entry, and only otherwise are
    // company and installment number looked at. Value and due date are tested separately, so a row
    // can gather several warnings.
    if (wChave == 0)
      aviso(GetMsgIncons() + ": Nota fiscal não existente.");
    else if (wEmp == 0 || wOrdem == 0)
      aviso(GetMsgIncons() + ": campos obrigatórios não preenchido.");
    TField* fValor = FindField("BDVALORPAR");
    if (!fValor || fValor->IsNull() || fValor->AsCurrency() == Currency())
      aviso(GetMsgIncons() + ": valor da parcela não informada.");
    TField* fVenc = FindField("BDDATAVENCTOPAR");
    if (!fVenc || fVenc->IsNull() || fVenc->AsDateTime().IsEmpty())
      aviso(GetMsgIncons() + ": data de vencimento não informada.");
  }
  if (wMarcada) {
    // Flagged for the review, and kept out of the confirmation (a stored installment of the same
    // key, one without entry or value is never written over or beside it).
    TField* f = FindField("BDINCONPAG");
    TField* i = FindField("BDINCONSISTENTE");
    // Either field may be absent from the dataset; the row is edited and posted only if there is
    // something to set.
    if (f || i) {
      Edit();
      if (f) f->SetAsInteger(1);
      if (i) i->SetAsInteger(1);
      Post();
    }
  } else if (FMOVPARPGTO_MGR) {
    // Only installments without a warning so far are registered. The settlement manager keeps this
    // list of keys, against which GetIsParcelaImportada looks up a payment's installment.
    FMOVPARPGTO_MGR->AddParcelaImportada(wEmp, wChave, wOrdem);
  }

  // The payments imported with the installment: the settlement manager of the kind among the
  // aggregated objects, else the one bound.
  TMovParPgtoMGR* P = nullptr;
  // A manager qualifies only when its settlement table is the one of this kind, so payments of
  // another kind are not summed here. The loop does not stop at a match: if several qualify, the
  // last one is used.
  for (TDAOFactory* a : GetAggregates())
    if (a && a->InheritsFrom("TMovParPgtoMGR") && static_cast<TMovParPgtoMGR*>(a)->GetTabelas().Pagamento == GetTablePgto())
      P = static_cast<TMovParPgtoMGR*>(a);
  if (!P && FMOVPARPGTO_MGR && FMOVPARPGTO_MGR->GetTabelas().Pagamento == GetTablePgto()) P = FMOVPARPGTO_MGR;
  if (!P) return;
  if (TField* f = FindField("BDCODTER"); f && !f->IsNull()) P->SetCODTER_MGR(f->AsInteger());
  // The document number is handed over as text for service entries and as an integer for the
  // others.
  if (TField* f = FindField("BDNRDOC"); f && !f->IsNull())
    P->SetNrDoc(ClassName() == "TMovParSerMGR" ? Variant(f->AsString()) : Variant(f->AsInteger()));
  if (!FLancBloqExistente) {
    Currency wPago;
    bool wTemPagamento = false;
    // Walks all rows of the settlement manager and passes each key and amount on, with null
    // amounts as zero. The walk moves that manager's cursor and leaves it at the end.
    auto wSoma = [&](auto&& prPorPagamento) {
      for (P->First(); !P->Eof(); P->Next()) {
        TField* v = P->FindField("BDVALORPGTOPAR");
        prPorPagamento(std::array<int, 3>{InteiroParcela(*P, "BDCODEMP"), InteiroParcela(*P, "BDCHAVE"),
                                          InteiroParcela(*P, "BDORDEMPAR")},
                       v && !v->IsNull() ? v->AsCurrency() : Currency());
      }
    };
    const std::array<int, 3> wParcela{wEmp, wChave, wOrdem};
    if (FBloqueiosChecagem) {
      TBloqueiosChecagem& c = *FBloqueiosChecagem;
      // The sums belong to one manager. When another one is found they are discarded and rebuilt;
      // otherwise the single walk serves the remaining rows of the pass.
      if (c.Pagamentos != P) {
        c.Pagamentos = P;
        c.Pagos.clear();
        wSoma([&](const std::array<int, 3>& k, Currency v) { c.Pagos[k] = c.Pagos[k] + v; });
      }
      // Finding the key at all is kept apart from the amount, so an installment without imported
      // payments is not compared.
      if (auto i = c.Pagos.find(wParcela); i != c.Pagos.end()) {
        wTemPagamento = true;
        wPago = i->second;
      }
    } else {
      wSoma([&](const std::array<int, 3>& k, Currency v) {
        if (k != wParcela) return;
        wTemPagamento = true;
        wPago = wPago + v;
      });
    }
    TField* fValor = FindField("BDVALORPAR");
    const Currency wValor = (fValor && !fValor->IsNull()) ? fValor->AsCurrency() : Currency();
    // Payments are compared as a sum and in cents: 60.00 and 40.004 against 100.00 round to 100.00
    // and pass, while 60.00 and 40.01 are reported.
    if (wTemPagamento && RoundCurrency(wPago, 2) > RoundCurrency(wValor, 2)) aviso(GetMsgIncons() + ": valor do pagamento superior ao valor da duplicata.");
  }
  // Passes on whether this installment gained any warning since the count was taken, the payment
  // check just above included. It is also set to false for a clean row, which clears the state
  // left by the previous one.
  P->SetLancOnLineInconsistente(prLista->Count() > FQtdRegInconsDAOAtu);
}

}  // namespace escrita
