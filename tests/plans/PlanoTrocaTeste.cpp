#include "PlanoTrocaTeste.h"

#include "core/uTERCEIROMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "plans/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/uTNCMDBMGR.h"
#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {
namespace teste {

void GravaLinhaPlano(TComponent& prDono, int prPlano, int prChave, const std::string& prSerie,
                     const TAjustePlano& prAjuste, bool prConta) {
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&prDono, true, false);
  m->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where 1 = 0");
  m->Append();
  m->SetCODPLATROCA(prPlano);
  m->SetCHAVE(prChave);
  m->SetTIPOLAN(tltAmbos);
  if (!prSerie.empty()) m->SetSERIE(prSerie);
  if (prAjuste) prAjuste(*m);
  if (prConta) m->AtualizaQtdFiltro();
  m->Post();
}

void ColunaPlano(TOKA_BASE_TPLANOACOESTROCAMGR& prLinha, const char* prColuna, const Variant& prValor) {
  prLinha.FieldByName(prColuna).SetAsVariant(prValor);
}

void GravaBaseComposta(TComponent& prDono, int prPlano, int prChave, TImpostoTroca prImposto, bool prSoma,
                       const std::vector<const char*>& prColunas) {
  TDAOFactory* d = prSoma ? static_cast<TDAOFactory*>(TOKA_BASE_TSOMABCMGR::CreateMgr(&prDono, true, false))
                          : static_cast<TDAOFactory*>(TOKA_BASE_TSUBTRACAOBCMGR::CreateMgr(&prDono, true, false));
  d->CommandText(prSoma ? "select * from OKA_BASE_TSOMABC where 1 = 0" : "select * from OKA_BASE_TSUBTRACAOBC where 1 = 0");
  d->Append();
  d->FieldByName("BDCODPLATROCA").SetAsInteger(prPlano);
  d->FieldByName("BDCHAVE").SetAsInteger(prChave);
  d->FieldByName("BDCODTPIMP").SetAsInteger(prImposto);
  for (const char* c : prColunas) d->FieldByName(c).SetAsString("TRUE");
  d->Post();
}

void NovaNaturezaPlano(TComponent& prDono, int prCodigo) {
  auto* n = TNaturezaOperacaoMGR::CreateMGR(&prDono, true);
  n->CommandText("select * from OKA_BASE_TNATOP where 1 = 0");
  n->Append();
  n->SetCODNAT(prCodigo);
  n->SetTIPONAT(1);
  n->SetCLASSIFICACAO(TNaturezaOperacao::GetMascaraNatureza(prCodigo, false));
  n->SetNOMENAT("Natureza " + std::to_string(prCodigo));
  n->Post();
}

void NovoNCMPlano(TComponent& prDono, int prCodigo, const std::string& prClassificacao) {
  auto* n = TNCMMGR::CreateMgr(&prDono, true);
  n->CommandText("select * from TNCM where 1 = 0");
  n->Append();
  n->SetNCMPROD(prCodigo);
  n->SetCLASSIFICACAO(prClassificacao);
  n->Post();
}

void NovoParticipantePlano(TComponent& prDono, int prCodigo, const std::string& prDoc, const std::string& prIE,
                           bool prInativo) {
  auto* t = TTERCEIROMGR::CreateMgr(&prDono, true);
  t->CommandText("select * from TTERCEIRO where 1 = 0");
  t->Append();
  t->SetCODTER(prCodigo);
  t->SetNOMETER("Participante " + std::to_string(prCodigo));
  t->SetCGCTER(prDoc);
  if (!prIE.empty()) t->FieldByName("BDIETER").SetAsString(prIE);
  if (prInativo) t->FieldByName("BDINATIVO").SetAsString("TRUE");
  t->Post();
}

}  // namespace teste
}  // namespace escrita
