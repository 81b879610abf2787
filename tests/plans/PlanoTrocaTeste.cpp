#include "PlanoTrocaTeste.h"

#include "plans/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/uOKA_BASE_TPLANOACOESTROCADB.h"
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

}  // namespace teste
}  // namespace escrita
