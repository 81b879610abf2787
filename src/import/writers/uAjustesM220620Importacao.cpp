#include "import/writers/uAjustesM220620Importacao.h"

#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace uAjustesM220620Importacao_ {

// The review's mark of a row left staged (1), or none.
void MarcaAjuste(TDAOFactory* prDAO, bool prInconsistente) {
  TField* f = prDAO->FindField("BDINCONSISTENTE");
  if (!f) return;
  const bool wMarcado = !f->IsNull() && f->AsInteger() > 0;
  if (wMarcado == prInconsistente) return;
  prDAO->Edit();
  if (prInconsistente)
    f->SetAsInteger(1);
  else
    f->Clear();
  prDAO->Post();
}

}  // namespace uAjustesM220620Importacao_

using namespace uAjustesM220620Importacao_;

void TAjustesM220620Importacao::Cria(TComponent* prDono, TLancamentoEntradaMGR* prEntradas,
                                     TImportacaoMovProEnt* prEscritor) {
  Ajustes = TOKA_EMP_TAJUAPUPCM220620MGR::CreateMgr(prDono, true, true);
  Vinculos = TTOL_OKA_EMP_TAJUENTAPUPCM220620MGR::CreateMgr(prDono, true, true);
  if (prEscritor) {
    prEscritor->SetDAOAjusteM220620(Ajustes);
    prEscritor->SetDAOVinculoM220620(Vinculos);
  }
  if (!prEntradas) return;
  prEntradas->SetOKA_EMP_TAJUM220620DAO(Ajustes);
  prEntradas->SetTOL_OKA_EMP_TAJUENTAPUPCM220620DAO(Vinculos);
  // Written after the entries, the adjustments before the links that name them.
  prEntradas->FListaDAOOnLine.push_back(Ajustes);
  prEntradas->FListaDAOOnLine.push_back(Vinculos);
}

void TAjustesM220620Importacao::Confirma(TLancamentoEntradaMGR* prEntradas) {
  TOKA_EMP_TAJUAPUPCM220620MGR* A = Ajustes;
  TTOL_OKA_EMP_TAJUENTAPUPCM220620MGR* V = Vinculos;
  if (!prEntradas || !A || !V || V->IsEmpty()) return;
  if (prEntradas->GetHugeFileForTpIntegracao() && prEntradas->GetSessaoImp() > 0) {
    ConfirmaNaSessao(prEntradas);
    return;
  }
  TLancamentoEntradaMGR* E = prEntradas;
  const int wRecNoEntrada = E->GetRecNo();
  V->SetIndexFieldNamesProperty("");
  const std::string wMestre = A->GetMasterFields();
  A->SetMasterFields("");
  // Each link once, by the key its entry was staged with (a new key may be another entry's staged one).
  struct TDestino {
    int Linha;
    int Empresa;
    int Local;
    int Nova;           // the entry's new key, 0 when it got none
    bool Gravada;       // the entry is written by this confirmation
    bool Cancelada;
  };
  std::vector<TDestino> wDestinos;
  int n = 0;
  for (V->First(); !V->Eof(); V->Next()) {
    TDestino d{++n, V->GetCODEMP(), V->GetCHAVEM220620(), 0, false, false};
    if (!E->GetChaveImportacao(std::to_string(V->GetCHAVE()), d.Nova) || d.Nova <= 0) d.Nova = 0;
    wDestinos.push_back(d);
  }
  for (TDestino& d : wDestinos) {
    if (d.Nova <= 0 || !E->SearchKey("BDCODEMP;BDCHAVE", {Variant(d.Empresa), Variant(d.Nova)})) continue;
    TField* i = E->FindField("BDINCONSISTENTE");
    d.Gravada = !i || i->IsNull() || i->AsInteger() <= 0;
    TField* s = E->FindField("bdCODSITNF");
    d.Cancelada = s && !s->IsNull() && TVerificaoNotasCanceladas::IsCancelada(s->AsInteger());
  }
  if (wRecNoEntrada > 0) E->SetRecNo(wRecNoEntrada);
  for (const TDestino& d : wDestinos) {
    V->SetRecNo(d.Linha);
    if (d.Nova > 0 && d.Nova != V->GetCHAVE()) {
      V->Edit();
      V->SetCHAVE(d.Nova);
      V->Post();
    }
    MarcaAjuste(V, !d.Gravada);
    if (A->SearchKey("BDCODEMP;BDCHAVE220", {Variant(d.Empresa), Variant(d.Local)})) MarcaAjuste(A, !d.Gravada);
  }
  // A cancelled entry keeps no adjustment: the link and its adjustment go, last rows first.
  for (auto it = wDestinos.rbegin(); it != wDestinos.rend(); ++it) {
    if (!it->Cancelada) continue;
    if (A->SearchKey("BDCODEMP;BDCHAVE220", {Variant(it->Empresa), Variant(it->Local)})) A->Delete();
    V->SetRecNo(it->Linha);
    V->Delete();
  }
  A->SetMasterFields(wMestre);
}

void TAjustesM220620Importacao::ConfirmaNaSessao(TLancamentoEntradaMGR* prEntradas) {
  TOKA_EMP_TAJUAPUPCM220620MGR* A = Ajustes;
  TTOL_OKA_EMP_TAJUENTAPUPCM220620MGR* V = Vinculos;
  if (!A || !V || V->IsEmpty()) return;
  TConexaoBanco& con = TConexaoBanco::Atual();
  const int wSessao = prEntradas->GetSessaoImp();
  struct TVinculo {
    int Empresa;
    int Entrada;  // the entry's staged key
    int Local;    // the adjustment's number in the run (BDCHAVE220)
    Variant Referencia;
  };
  std::vector<TVinculo> wVinculos;
  V->SetIndexFieldNamesProperty("");
  for (V->First(); !V->Eof(); V->Next())
    wVinculos.push_back({V->GetCODEMP(), V->GetCHAVE(), V->GetCHAVEM220620(), V->FieldByName("BDREFERENCIA").AsVariant()});
  while (!V->IsEmpty()) {
    V->First();
    V->Delete();
  }
  const std::string wMestre = A->GetMasterFields();
  A->SetMasterFields("");
  std::vector<TVinculo> wGravados;
  std::vector<int> wChaves;
  for (const TVinculo& v : wVinculos) {
    TTextoSQL q("SELECT BDCODSITNF, BDINCONSISTENTE FROM TMP_OKA_EMP_TMOVENT_TEMP WHERE BDSESSAO = ");
    q << wSessao << " AND BDCODEMP = " << v.Empresa << " AND BDCHAVE = " << v.Entrada;
    const auto l = con.ConsultaSQL(q.Texto());
    const bool wGrava = !l.empty() && l[0][1].AsInt64Def() <= 0 &&
                        !(!l[0][0].IsNull() && TVerificaoNotasCanceladas::IsCancelada(l[0][0].AsInteger()));
    const bool wAchou = A->SearchKey("BDCODEMP;BDCHAVE220", {Variant(v.Empresa), Variant(v.Local)});
    if (!wGrava || !wAchou) {
      if (wAchou) A->Delete();
      continue;
    }
    const int wNova = A->GetChaveServidor(v.Empresa, 0, 1);
    A->Edit();
    A->SetCHAVE(wNova);
    A->Post();
    wGravados.push_back(v);
    wChaves.push_back(wNova);
  }
  A->SetMasterFields(wMestre);
  A->CommitRetanning();
  for (size_t k = 0; k < wGravados.size(); ++k) {
    const TVinculo& v = wGravados[k];
    TTextoSQL w("INSERT INTO TMP_TOL_OKA_EMP_TAJUENTAPUPCM220620_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCHAVEM220620, "
                "BDREFERENCIA) VALUES (");
    w << wSessao << ", " << v.Empresa << ", " << v.Entrada << ", " << wChaves[k] << ", ";
    if (v.Referencia.IsNull())
      w << "NULL";
    else
      w << v.Referencia.AsInteger();
    w << ")";
    con.ExecSQL(w.Texto());
  }
}

}  // namespace escrita
