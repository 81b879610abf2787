// The code keepers of one company's EFD ICMS/IPI run.

#include "export/sped_fiscal/uGuardaCodigos.h"

#include "core/uLinhaArquivoOficial.h"
#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "export/uPreencheTemporaria.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace GuardaCodigos_ {

// Adds prRegistro under prChave when the key is absent (the list then owns it); answers the record
// stored under the key.
template <class T>
T* GuardaSeAusente(TListaCodigosSped& prLista, const std::string& prChave, std::unique_ptr<T> prRegistro) {
  int i = 0;
  if (prLista.Find(prChave, i)) return static_cast<T*>(prLista.Objects(i));
  T* w = prRegistro.release();
  prLista.AddObject(prChave, w);
  return w;
}

template <class T>
T* Procura(const TListaCodigosSped& prLista, const std::string& prChave) {
  int i = 0;
  return prLista.Find(prChave, i) ? static_cast<T*>(prLista.Objects(i)) : nullptr;
}

}  // namespace GuardaCodigos_

using namespace GuardaCodigos_;

TListaCodigosSped::TListaCodigosSped(bool prDonaDosRegistros) : TStringList(prDonaDosRegistros) {
  SetCaseSensitive(false);
  SetDuplicates(dupIgnore);
  SetSorted(true);
}

// ---- the account keeper --------------------------------------------------------------------------

TGuardaCodigo::TGuardaCodigo(TComponent* prOwner)
    : TComponent(prOwner), FListaCOD_CTA(std::make_unique<TListaCodigosSped>(true)) {}

TGuardaCodigo::~TGuardaCodigo() = default;

bool TGuardaCodigo::AddCOD_CTA(TCOD_CTA* prItem) {
  if (!prItem || prItem->COD_TPLA.empty()) return false;
  const std::string wChave = prItem->COD_TPLA + "." + prItem->COD_PLAPADRAO;
  int i = 0;
  if (FListaCOD_CTA->Find(wChave, i)) return false;
  FListaCOD_CTA->AddObject(wChave, prItem);
  return true;
}

TCOD_CTA* TGuardaCodigo::GetConta(const std::string& prCodTPLA, const std::string& prCodPlaPadrao) const {
  return Procura<TCOD_CTA>(*FListaCOD_CTA, prCodTPLA + "." + prCodPlaPadrao);
}

void TGuardaCodigo::setDadosTMP_PLANOS_TPLA_ECF() {
  TPreencheTemporaria("TMP_PLANOS_TPLA_ECF").Executa([this](TDAOFactory& d) {
    for (int i = 0; i < FListaCOD_CTA->Count(); ++i) {
      const auto* c = static_cast<const TCOD_CTA*>(FListaCOD_CTA->Objects(i));
      if (c->COD_TPLAREF.empty() && c->ANO.empty()) continue;
      d.Append();
      d.FN("BDANO").SetAsString(c->ANO);
      d.FN("BDCODTPLA").SetAsString(c->COD_TPLA);
      d.FN("BDCODPLAPADRAO").SetAsString(c->COD_PLAPADRAO);
      if (!c->COD_TPLAREF.empty()) {
        d.FN("BDCODTPLAREF").SetAsString(c->COD_TPLAREF);
        d.FN("BDCODPLAPADRAOREF").SetAsString(c->COD_PLAPADRAOREF);
      }
      d.Post();
    }
  });
}

std::string TGuardaCodigo::GetDaoCodigosContasContab(int prCodEmp, const std::string& prCNPJ, int prRef) {
  setDadosTMP_PLANOS_TPLA_ECF();

  std::string wModo;
  {
    TSQLMGRDoPool q;
    q->SetCompentencia(prRef);
    TTextoSQL w("SELECT bdTIPOEXPCONTA FROM VW_INT_SPEDICMS_REF ConfSPED WHERE ConfSPED.bdCODEMP = ");
    w << prCodEmp;
    q->CommandText(w.Texto());
    if (!q->IsEmpty()) wModo = q->FN("BDTIPOEXPCONTA").AsString();
  }
  // The account code written, by mode, and the column each mode needs present.
  TTextoSQL wCodigo;
  TTextoSQL wPresente;
  if (wModo == "1") {
    wCodigo << "CCLE.BDCTALON";
    wPresente << "CCLE.BDCTALON IS NOT NULL";
  } else if (wModo == "2") {
    wCodigo << "COALESCE(NULLIF(TRIM(CCLE.BDAPECTA), ''), CCLE.BDCTALON)";
    wPresente << "CCLE.BDAPECTA IS NOT NULL AND TRIM(CCLE.BDAPECTA) <> ''";
  } else if (wModo == "3") {
    wCodigo << "COALESCE(NULLIF(TRIM(CCLEP.BDCTALON), ''), CCLE.BDCTALON)";
    wPresente << "CCLEP.BDCTALON IS NOT NULL";
  } else {
    wCodigo << "COALESCE(NULLIF(TRIM(CCLE.BDCODTPLA), ''), CCLE.BDCTALON)";
    wPresente << "CCLE.BDCODTPLA IS NOT NULL";
  }

  TTextoSQL w("SELECT COD_NAT_CC, IND_CTA, NIVEL, BDDATACADCTA, NOME_CTA, BDCTALON FROM ( "
              "SELECT ");
  w << prCodEmp << " AS BDCODEMP, CCLE.BDCODTPLA AS COD_CTA, CCLEP.BDCTALON AS COD_CTA_REF, ";
  w.Literal(prCNPJ) << " AS CNPJ_EST, "
                       "COALESCE(GRUP.BDCODGRUPOCTAEXP, CASE CCLE.BDGRUPOCTA WHEN 0 THEN '01' WHEN 1 THEN '02' "
                       "WHEN 2 THEN '03' WHEN 3 THEN '04' WHEN 4 THEN '05' WHEN 5 THEN '09' END) AS COD_NAT_CC, "
                       "CASE COALESCE(CCLEP.BDTIPCTA, CCLE.BDTIPCTACAD) WHEN 0 THEN 'S' WHEN 1 THEN 'A' "
                       "WHEN 2 THEN 'A' END AS IND_CTA, "
                       "CONTAR_CHAR(CCLE.BDCTALON, '.') + 1 AS NIVEL, "
                       "CCLE.BDDATACADCTA, "
                       "CAST(SUBSTRING(COALESCE(CCLEP.BDNOMCTA, CCLE.BDNOMCTA) FROM 1 FOR 60) AS VARCHAR(60)) AS NOME_CTA, ";
  w << wCodigo << " AS BDCTALON "
                  "FROM (SELECT T.BDANO, T.BDCODTPLA, T.BDCODPLAPADRAO, T.BDCODTPLAREF, T.BDCODPLAPADRAOREF, "
                  "E.BDCODGRUPOCTAECF, P.BDGRUPOCTA, CAST(P.BDCTALON AS VARCHAR(60)) AS BDCTALON, "
                  "P.BDNOMTPLA AS BDNOMCTA, P.BDTIPCTA AS BDTIPCTACAD, P.BDDATACADCTA, P.BDAPELIDO AS BDAPECTA "
                  "FROM TMP_PLANOS_TPLA_ECF T "
                  "LEFT JOIN PLANOS_TPLA_ECF E ON (CAST(E.BDANO AS VARCHAR(10)) = T.BDANO "
                  "AND CAST(E.BDCODPLAPADRAO AS VARCHAR(20)) = T.BDCODPLAPADRAO "
                  "AND CAST(E.BDCODTPLA AS VARCHAR(60)) = T.BDCODTPLA "
                  "AND CAST(E.BDCODTPLAREF AS VARCHAR(60)) = T.BDCODTPLAREF "
                  "AND CAST(E.BDCODPLAPADRAOREF AS VARCHAR(20)) = T.BDCODPLAPADRAOREF) "
                  "LEFT JOIN PLANOS_TPLA P ON (CAST(P.BDCODPLAPADRAO AS VARCHAR(20)) = T.BDCODPLAPADRAO "
                  "AND CAST(P.BDCODTPLA AS VARCHAR(60)) = T.BDCODTPLA)) CCLE "
                  "LEFT JOIN PLANOS_TPLA_ECF_PADRAO CCLEP ON "
                  "(CAST(CCLEP.BDCODPLAPADRAOREF AS VARCHAR(20)) = CCLE.BDCODPLAPADRAOREF "
                  "AND CAST(CCLEP.BDCODTPLAREF AS VARCHAR(60)) = CCLE.BDCODTPLAREF) "
                  "LEFT JOIN TGRUPOCTA_ECF GRUP ON (GRUP.BDCODGRUPOCTAECF = CCLE.BDCODGRUPOCTAECF) "
                  "WHERE ";
  w << wPresente << ") X GROUP BY COD_NAT_CC, IND_CTA, NIVEL, BDDATACADCTA, NOME_CTA, BDCTALON";
  return w.Texto();
}

// ---- the registry-code keeper --------------------------------------------------------------------

TGuardaCodigos::TGuardaCodigos(TComponent* AOwner)
    : TComponent(AOwner),
      FListaUM(new TListaCodigosSped(true)),
      FListaFatCon(new TListaCodigosSped(true)),
      FListaInfCom(new TListaCodigosSped(true)),
      FListaObs(new TListaCodigosSped(true)),
      FListaNat(new TListaCodigosSped(true)),
      FListaCliFor(new TListaCodigosSped(true)),
      FListaBem(new TListaCodigosSped(true)),
      FListaCC(new TListaCodigosSped(true)),
      FListaCodigos(new TGuardaCodigo(this)),
      FListaPro(new TListaCodigosSped(true)),
      FListaIns(new TListaCodigosSped(true)) {}

TGuardaCodigos::~TGuardaCodigos() {
  delete FListaUM;
  delete FListaFatCon;
  delete FListaInfCom;
  delete FListaObs;
  delete FListaNat;
  delete FListaCliFor;
  delete FListaBem;
  delete FListaCC;
  delete FListaPro;
  delete FListaIns;
}

void TGuardaCodigos::SetSearchParticipante(int prCod, int prCid) {
  if (prCod == 0) return;
  auto r = std::make_unique<TListaParticipante>();
  r->Codigo = prCod;
  r->Cidade = prCid;
  GuardaSeAusente(*FListaCliFor, std::to_string(prCod) + "." + std::to_string(prCid), std::move(r));
}

void TGuardaCodigos::SetSearchPro(int prCod, const std::string& prCodSaida, const std::string& prProdSer) {
  if (prCod == 0) return;
  const std::string wChave = prCodSaida.empty() ? std::to_string(prCod) : prCodSaida;
  int i = 0;
  if (FListaPro->Find(wChave, i)) return;
  auto r = std::make_unique<TListaPro>();
  r->Codigo = prCod;
  r->IsProdutoSer = prProdSer;
  if (!prCodSaida.empty()) {
    r->CodigoSaida = prCodSaida;
  } else {
    ++FSeqProd;
    r->SeqCodProd = "##Seq" + std::to_string(FSeqProd) + "##";
  }
  FListaPro->AddObject(wChave, r.release());
}

void TGuardaCodigos::SetSearchIns(int prCod, const std::string& prCodSaida) {
  if (prCod == 0) return;
  auto r = std::make_unique<TListaiNS>();
  r->Codigo = prCod;
  r->CodigoSaida = prCodSaida;
  GuardaSeAusente(*FListaIns, prCodSaida.empty() ? std::to_string(prCod) : prCodSaida, std::move(r));
}

void TGuardaCodigos::SetSearchUM(const std::string& prUM) {
  // One entry per unit as the file writes it; of registrations that differ only in case or blanks,
  // the one whose text sorts last gives the description.
  const std::string wUnidade = Trim(prUM);
  auto r = std::make_unique<TListaUM>();
  r->UM = wUnidade;
  TListaUM* w = GuardaSeAusente(*FListaUM, arquivo::TextoUnidade(wUnidade), std::move(r));
  if (w->UM < wUnidade) w->UM = wUnidade;
}

void TGuardaCodigos::SetSearchFatCon(int prCodPro, int prCodFatCon) {
  auto r = std::make_unique<TListaFatCon>();
  r->CodPro = prCodPro;
  r->CodFatCon = prCodFatCon;
  GuardaSeAusente(*FListaFatCon, std::to_string(prCodPro) + "." + std::to_string(prCodFatCon), std::move(r));
}

void TGuardaCodigos::SetSearchNatureza(int prCod) {
  if (prCod == 0) return;
  auto r = std::make_unique<TListaNatureza>();
  r->CFOP = prCod;
  GuardaSeAusente(*FListaNat, std::to_string(prCod), std::move(r));
}

void TGuardaCodigos::SetSearchObs(int prCod) {
  if (prCod == 0) return;
  auto r = std::make_unique<TListaObs>();
  r->Codigo = prCod;
  GuardaSeAusente(*FListaObs, std::to_string(prCod), std::move(r));
}

void TGuardaCodigos::SetSearchInfCom(const std::string& prCod, int prOrdem) {
  auto r = std::make_unique<TListaInfCom>();
  r->Codigo = prCod;
  r->Ordem = prOrdem;
  GuardaSeAusente(*FListaInfCom, prCod, std::move(r));
}

void TGuardaCodigos::SetSearchBem(int prCod) {
  if (prCod == 0) return;
  auto r = std::make_unique<TListaBem>();
  r->Codigo = prCod;
  GuardaSeAusente(*FListaBem, std::to_string(prCod), std::move(r));
}

void TGuardaCodigos::SetSearchCC(int prPlanoCC, int prCC, const std::string& prDescCC) {
  if (prCC == 0) return;
  const std::string wChave = std::to_string(prCC);
  if (auto* e = Procura<TListaCC>(*FListaCC, wChave)) {
    if (e->PlanoCC <= 0 && prPlanoCC > 0) {
      e->PlanoCC = prPlanoCC;
      e->FDesc = prDescCC;
    }
    return;
  }
  auto r = std::make_unique<TListaCC>();
  r->PlanoCC = prPlanoCC;
  r->Codigo = prCC;
  r->FDesc = prDescCC;
  FListaCC->AddObject(wChave, r.release());
}

TCOD_CTA* TGuardaCodigos::fGuardaCODCTA(const std::string& prConta, const std::string& prAnoConta,
                                        const std::string& prPlaPadrao, const std::string& prContaRef,
                                        const std::string& prPlaPadraoRef, const std::string& prCTALON,
                                        const std::string& /*prReg*/, int /*prChave*/,
                                        const std::string& /*prCODCTA*/) {
  if (TCOD_CTA* e = FListaCodigos->GetConta(prConta, prPlaPadrao)) return e;
  auto r = std::make_unique<TCOD_CTA>();
  if (FDaoAgregadoSped) r->DT_ALT = FDaoAgregadoSped->GetDataIni();
  r->COD_TPLA = prConta;
  r->ANO = prAnoConta;
  r->COD_PLAPADRAO = prPlaPadrao;
  r->COD_TPLAREF = prContaRef;
  r->COD_PLAPADRAOREF = prPlaPadraoRef;
  r->CTALON = prCTALON;
  if (FDaoAgregadoSped) r->CODEMP = FDaoAgregadoSped->CodEmpEmpresa();
  TCOD_CTA* w = r.get();
  if (FListaCodigos->AddCOD_CTA(w)) {
    r.release();
  } else {
    FContasNaoGuardadas.push_back(std::move(r));
  }
  return w;
}

std::string TGuardaCodigos::GetWhereBem() const {
  if (FListaBem->Count() == 0) return std::string();
  std::string w = " BDCODBEM in(";
  for (int i = 0; i < FListaBem->Count(); ++i) {
    if (i > 0) w += ",";
    w += std::to_string(static_cast<const TListaBem*>(FListaBem->Objects(i))->Codigo);
  }
  return w + ")";
}

std::string TGuardaCodigos::GetWhereNaturezaOperacao() const {
  std::string w;
  for (int i = 0; i < FListaNat->Count(); ++i) {
    w += i == 0 ? " (BDCODNAT = " : " OR (BDCODNAT = ";
    w += std::to_string(static_cast<const TListaNatureza*>(FListaNat->Objects(i))->CFOP) + ")";
  }
  return w;
}

void TGuardaCodigos::SetDadosTMP_TTERCEIRO() {
  TPreencheTemporaria("TMP_TTERCEIRO_AUX").Executa([this](TDAOFactory& d) {
    for (int i = 0; i < FListaCliFor->Count(); ++i) {
      const auto* p = static_cast<const TListaParticipante*>(FListaCliFor->Objects(i));
      if (p->Codigo <= 0) continue;
      d.Append();
      d.FN("BDCODTER").SetAsInteger(p->Codigo);
      d.FN("BDCODCID").SetAsInteger(p->Cidade);
      d.Post();
    }
  });
}

void TGuardaCodigos::SetDadosTMP_TCADPRO_AUX() {
  TPreencheTemporaria("TMP_TCADPRO_AUX").Executa([this](TDAOFactory& d) {
    for (int i = 0; i < FListaPro->Count(); ++i) {
      const auto* p = static_cast<const TListaPro*>(FListaPro->Objects(i));
      if (p->Codigo <= 0) continue;
      d.Append();
      d.FN("BDCODPROD").SetAsInteger(p->Codigo);
      d.FN("BDCODSAIDA").SetAsString(p->CodigoSaida);
      d.FN("BDPRODSER").SetAsString(p->IsProdutoSer);
      d.Post();
    }
  });
}

void TGuardaCodigos::SetDadosTMP_OKA_BASE_TCADINFCOM() {
  TPreencheTemporaria("TMP_OKA_BASE_TCADINFCOM_EXP").Executa([this](TDAOFactory& d) {
    for (int i = 0; i < FListaInfCom->Count(); ++i) {
      const auto* t = static_cast<const TListaInfCom*>(FListaInfCom->Objects(i));
      if (t->Ordem <= 0) continue;
      d.Append();
      d.FN("BDORDEMINFCOM").SetAsInteger(t->Ordem);
      d.FN("BDCODINFCOM").SetAsString(t->Codigo);
      d.Post();
    }
  });
}

void TGuardaCodigos::SetDadosTMP_OKA_BASE_TOBSERVACAO() {
  TPreencheTemporaria("TMP_OKA_BASE_TOBSERVACAO_EXP").Executa([this](TDAOFactory& d) {
    for (int i = 0; i < FListaObs->Count(); ++i) {
      const auto* o = static_cast<const TListaObs*>(FListaObs->Objects(i));
      if (o->Codigo <= 0) continue;
      d.Append();
      d.FN("BDCODOBS").SetAsInteger(o->Codigo);
      d.Post();
    }
  });
}

}  // namespace escrita
