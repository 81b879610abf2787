#include "assessment/config/uQuadrosDeclaracoesDBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {
namespace TOKA_BASE_TCONFIPIQMGR_ {
TLigacaoTabela Ligacao(bool prCad) {
  return LigacaoTabela("OKA_BASE_TCONFIPIQ", prCad);
}
}  // namespace TOKA_BASE_TCONFIPIQMGR_

TOKA_BASE_TCONFIPIQMGR* TOKA_BASE_TCONFIPIQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFIPIQMGR>(prOwner, TOKA_BASE_TCONFIPIQMGR_::Ligacao(prCad));
}

bool TOKA_BASE_TCONFIPIQMGR::Inicializa() {
  TOKA_BASE_TCONFIPIQ::Inicializa();
  return true;
}

namespace TOKA_BASE_TCONFIRLPQMGR_ {
TLigacaoTabela Ligacao(bool prCad) {
  return LigacaoTabela("OKA_BASE_TCONFIRLPQ", prCad);
}
}  // namespace TOKA_BASE_TCONFIRLPQMGR_

TOKA_BASE_TCONFIRLPQMGR* TOKA_BASE_TCONFIRLPQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFIRLPQMGR>(prOwner, TOKA_BASE_TCONFIRLPQMGR_::Ligacao(prCad));
}

bool TOKA_BASE_TCONFIRLPQMGR::Inicializa() {
  TOKA_BASE_TCONFIRLPQ::Inicializa();
  return true;
}

namespace TOKA_BASE_TCONFCIAPQMGR_ {
TLigacaoTabela Ligacao(bool prCad) {
  return LigacaoTabela("OKA_BASE_TCONFCIAPQ", prCad);
}
}  // namespace TOKA_BASE_TCONFCIAPQMGR_

TOKA_BASE_TCONFCIAPQMGR* TOKA_BASE_TCONFCIAPQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFCIAPQMGR>(prOwner, TOKA_BASE_TCONFCIAPQMGR_::Ligacao(prCad));
}

bool TOKA_BASE_TCONFCIAPQMGR::Inicializa() {
  TOKA_BASE_TCONFCIAPQ::Inicializa();
  return true;
}

namespace TOKA_BASE_TCONFICMSSPEDQMGR_ {
TLigacaoTabela Ligacao(bool prCad) {
  return LigacaoTabela("OKA_BASE_TCONFICMSSPEDQ", prCad);
}
}  // namespace TOKA_BASE_TCONFICMSSPEDQMGR_

TOKA_BASE_TCONFICMSSPEDQMGR* TOKA_BASE_TCONFICMSSPEDQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFICMSSPEDQMGR>(prOwner, TOKA_BASE_TCONFICMSSPEDQMGR_::Ligacao(prCad));
}

bool TOKA_BASE_TCONFICMSSPEDQMGR::Inicializa() {
  TOKA_BASE_TCONFICMSSPEDQ::Inicializa();
  return true;
}

namespace TOKA_BASE_TCONFDASNQMGR_ {
TLigacaoTabela Ligacao(bool prCad) {
  return LigacaoTabela("OKA_BASE_TCONFDASNQ", prCad);
}
}  // namespace TOKA_BASE_TCONFDASNQMGR_

TOKA_BASE_TCONFDASNQMGR* TOKA_BASE_TCONFDASNQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFDASNQMGR>(prOwner, TOKA_BASE_TCONFDASNQMGR_::Ligacao(prCad));
}

bool TOKA_BASE_TCONFDASNQMGR::Inicializa() {
  TOKA_BASE_TCONFDASNQ::Inicializa();
  return true;
}

namespace TOKA_BASE_TCONFBLOCOPQMGR_ {
TLigacaoTabela Ligacao(bool prCad) {
  return LigacaoTabela("OKA_BASE_TCONFBLOCOPQ", prCad);
}
}  // namespace TOKA_BASE_TCONFBLOCOPQMGR_

TOKA_BASE_TCONFBLOCOPQMGR* TOKA_BASE_TCONFBLOCOPQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFBLOCOPQMGR>(prOwner, TOKA_BASE_TCONFBLOCOPQMGR_::Ligacao(prCad));
}

bool TOKA_BASE_TCONFBLOCOPQMGR::Inicializa() {
  TOKA_BASE_TCONFBLOCOPQ::Inicializa();
  return true;
}

namespace TOKA_BASE_TCONFGIASTQMGR_ {
TLigacaoTabela Ligacao(bool prCad) {
  return LigacaoTabela("OKA_BASE_TCONFGIASTQ", prCad);
}
}  // namespace TOKA_BASE_TCONFGIASTQMGR_

TOKA_BASE_TCONFGIASTQMGR* TOKA_BASE_TCONFGIASTQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFGIASTQMGR>(prOwner, TOKA_BASE_TCONFGIASTQMGR_::Ligacao(prCad));
}

TOKA_BASE_TCONFGIASTQMGR* TOKA_BASE_TCONFGIASTQMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = TOKA_BASE_TCONFGIASTQMGR_::Ligacao(prCad);
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_BASE_TCONFGIASTQMGR>(prOwner, w);
}

bool TOKA_BASE_TCONFGIASTQMGR::Inicializa() {
  TOKA_BASE_TCONFGIASTQ::Inicializa();
  return true;
}

namespace TOKA_ESTADOS_TCONFDIMEQMGR_ {
TLigacaoTabela Ligacao(bool prCad) {
  return LigacaoTabela("OKA_ESTADOS_TCONFDIMEQ", prCad);
}
}  // namespace TOKA_ESTADOS_TCONFDIMEQMGR_

TOKA_ESTADOS_TCONFDIMEQMGR* TOKA_ESTADOS_TCONFDIMEQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFDIMEQMGR>(prOwner, TOKA_ESTADOS_TCONFDIMEQMGR_::Ligacao(prCad));
}

bool TOKA_ESTADOS_TCONFDIMEQMGR::Inicializa() {
  TOKA_ESTADOS_TCONFDIMEQ::Inicializa();
  return true;
}

namespace TOKA_ESTADOS_TCONFGIAQSPMGR_ {
TLigacaoTabela Ligacao(bool prCad) {
  return LigacaoTabela("OKA_ESTADOS_TCONFGIASPQ", prCad);
}
}  // namespace TOKA_ESTADOS_TCONFGIAQSPMGR_

TOKA_ESTADOS_TCONFGIAQSPMGR* TOKA_ESTADOS_TCONFGIAQSPMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAQSPMGR>(prOwner, TOKA_ESTADOS_TCONFGIAQSPMGR_::Ligacao(prCad));
}

bool TOKA_ESTADOS_TCONFGIAQSPMGR::Inicializa() {
  TOKA_ESTADOS_TCONFGIAQSP::Inicializa();
  return true;
}

namespace TOKA_ESTADOS_TCONFGIAQMGMGR_ {
TLigacaoTabela Ligacao(bool prCad) {
  return LigacaoTabela("OKA_ESTADOS_TCONFGIAMGQ", prCad);
}
}  // namespace TOKA_ESTADOS_TCONFGIAQMGMGR_

TOKA_ESTADOS_TCONFGIAQMGMGR* TOKA_ESTADOS_TCONFGIAQMGMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAQMGMGR>(prOwner, TOKA_ESTADOS_TCONFGIAQMGMGR_::Ligacao(prCad));
}

bool TOKA_ESTADOS_TCONFGIAQMGMGR::Inicializa() {
  TOKA_ESTADOS_TCONFGIAQMG::Inicializa();
  return true;
}

namespace TOKA_ESTADOS_TCONFGIAQESMGR_ {
TLigacaoTabela Ligacao(bool prCad) {
  return LigacaoTabela("OKA_ESTADOS_TCONFGIAESQ", prCad);
}
}  // namespace TOKA_ESTADOS_TCONFGIAQESMGR_

TOKA_ESTADOS_TCONFGIAQESMGR* TOKA_ESTADOS_TCONFGIAQESMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAQESMGR>(prOwner, TOKA_ESTADOS_TCONFGIAQESMGR_::Ligacao(prCad));
}

bool TOKA_ESTADOS_TCONFGIAQESMGR::Inicializa() {
  TOKA_ESTADOS_TCONFGIAQES::Inicializa();
  return true;
}

namespace TOKA_ESTADOS_TCONFGIAQRJMGR_ {
TLigacaoTabela Ligacao(bool prCad) {
  return LigacaoTabela("OKA_ESTADOS_TCONFGIARJQ", prCad);
}
}  // namespace TOKA_ESTADOS_TCONFGIAQRJMGR_

TOKA_ESTADOS_TCONFGIAQRJMGR* TOKA_ESTADOS_TCONFGIAQRJMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAQRJMGR>(prOwner, TOKA_ESTADOS_TCONFGIAQRJMGR_::Ligacao(prCad));
}

bool TOKA_ESTADOS_TCONFGIAQRJMGR::Inicializa() {
  TOKA_ESTADOS_TCONFGIAQRJ::Inicializa();
  return true;
}

namespace TOKA_ESTADOS_TCONFGIAQPRMGR_ {
TLigacaoTabela Ligacao(bool prCad) {
  return LigacaoTabela("OKA_ESTADOS_TCONFGIAPRQ", prCad);
}
}  // namespace TOKA_ESTADOS_TCONFGIAQPRMGR_

TOKA_ESTADOS_TCONFGIAQPRMGR* TOKA_ESTADOS_TCONFGIAQPRMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAQPRMGR>(prOwner, TOKA_ESTADOS_TCONFGIAQPRMGR_::Ligacao(prCad));
}

bool TOKA_ESTADOS_TCONFGIAQPRMGR::Inicializa() {
  TOKA_ESTADOS_TCONFGIAQPR::Inicializa();
  return true;
}

namespace TOKA_ESTADOS_TCONFGIAPRQMGR_ {
TLigacaoTabela Ligacao(bool prCad) {
  return LigacaoTabela("OKA_ESTADOS_TCONFGIAPRQ", prCad);
}
}  // namespace TOKA_ESTADOS_TCONFGIAPRQMGR_

TOKA_ESTADOS_TCONFGIAPRQMGR* TOKA_ESTADOS_TCONFGIAPRQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAPRQMGR>(prOwner, TOKA_ESTADOS_TCONFGIAPRQMGR_::Ligacao(prCad));
}

TOKA_ESTADOS_TCONFGIAPRQMGR* TOKA_ESTADOS_TCONFGIAPRQMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = TOKA_ESTADOS_TCONFGIAPRQMGR_::Ligacao(prCad);
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAPRQMGR>(prOwner, w);
}

bool TOKA_ESTADOS_TCONFGIAPRQMGR::Inicializa() {
  TOKA_ESTADOS_TCONFGIAPRQ::Inicializa();
  return true;
}

namespace TOKA_ESTADOS_TCONFGIAQROMGR_ {
TLigacaoTabela Ligacao(bool prCad) {
  return LigacaoTabela("OKA_ESTADOS_TCONFGIAROQ", prCad);
}
}  // namespace TOKA_ESTADOS_TCONFGIAQROMGR_

TOKA_ESTADOS_TCONFGIAQROMGR* TOKA_ESTADOS_TCONFGIAQROMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAQROMGR>(prOwner, TOKA_ESTADOS_TCONFGIAQROMGR_::Ligacao(prCad));
}

bool TOKA_ESTADOS_TCONFGIAQROMGR::Inicializa() {
  TOKA_ESTADOS_TCONFGIAQRO::Inicializa();
  return true;
}

namespace TOKA_ESTADOS_TCONFGIAROQMGR_ {
TLigacaoTabela Ligacao(bool prCad) {
  return LigacaoTabela("OKA_ESTADOS_TCONFGIAROQ", prCad);
}
}  // namespace TOKA_ESTADOS_TCONFGIAROQMGR_

TOKA_ESTADOS_TCONFGIAROQMGR* TOKA_ESTADOS_TCONFGIAROQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAROQMGR>(prOwner, TOKA_ESTADOS_TCONFGIAROQMGR_::Ligacao(prCad));
}

TOKA_ESTADOS_TCONFGIAROQMGR* TOKA_ESTADOS_TCONFGIAROQMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = TOKA_ESTADOS_TCONFGIAROQMGR_::Ligacao(prCad);
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAROQMGR>(prOwner, w);
}

bool TOKA_ESTADOS_TCONFGIAROQMGR::Inicializa() {
  TOKA_ESTADOS_TCONFGIAROQ::Inicializa();
  return true;
}

namespace TOKA_ESTADOS_TCONFGIADFQMGR_ {
TLigacaoTabela Ligacao(bool prCad) {
  return LigacaoTabela("OKA_ESTADOS_TCONFGIADFQ", prCad);
}
}  // namespace TOKA_ESTADOS_TCONFGIADFQMGR_

TOKA_ESTADOS_TCONFGIADFQMGR* TOKA_ESTADOS_TCONFGIADFQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIADFQMGR>(prOwner, TOKA_ESTADOS_TCONFGIADFQMGR_::Ligacao(prCad));
}

TOKA_ESTADOS_TCONFGIADFQMGR* TOKA_ESTADOS_TCONFGIADFQMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = TOKA_ESTADOS_TCONFGIADFQMGR_::Ligacao(prCad);
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIADFQMGR>(prOwner, w);
}

bool TOKA_ESTADOS_TCONFGIADFQMGR::Inicializa() {
  TOKA_ESTADOS_TCONFGIADFQ::Inicializa();
  return true;
}

namespace TOKA_BASE_TCONFDAMEFQMGR_ {
TLigacaoTabela Ligacao(bool prCad) {
  return LigacaoTabela("OKA_BASE_TCONFDAMEFQ", prCad);
}
}  // namespace TOKA_BASE_TCONFDAMEFQMGR_

TOKA_BASE_TCONFDAMEFQMGR* TOKA_BASE_TCONFDAMEFQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFDAMEFQMGR>(prOwner, TOKA_BASE_TCONFDAMEFQMGR_::Ligacao(prCad));
}

bool TOKA_BASE_TCONFDAMEFQMGR::Inicializa() {
  TOKA_BASE_TCONFDAMEFQ::Inicializa();
  return true;
}

namespace TOKA_BASE_TCONFDOTQMGR_ {
TLigacaoTabela Ligacao(bool prCad) {
  return LigacaoTabela("OKA_BASE_TCONFDOTQ", prCad);
}
}  // namespace TOKA_BASE_TCONFDOTQMGR_

TOKA_BASE_TCONFDOTQMGR* TOKA_BASE_TCONFDOTQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFDOTQMGR>(prOwner, TOKA_BASE_TCONFDOTQMGR_::Ligacao(prCad));
}

bool TOKA_BASE_TCONFDOTQMGR::Inicializa() {
  TOKA_BASE_TCONFDOTQ::Inicializa();
  return true;
}

namespace TOKA_BASE_TCONFDFCQMGR_ {
TLigacaoTabela Ligacao(bool prCad) {
  TLigacaoTabela w = LigacaoTabela("OKA_BASE_TCONFDFCQ", prCad);
  w.DataModule = prCad ? "dmKVT" : "dmKVTConsulta";
  return w;
}
}  // namespace TOKA_BASE_TCONFDFCQMGR_

TOKA_BASE_TCONFDFCQMGR* TOKA_BASE_TCONFDFCQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFDFCQMGR>(prOwner, TOKA_BASE_TCONFDFCQMGR_::Ligacao(prCad));
}

TOKA_BASE_TCONFDFCQMGR* TOKA_BASE_TCONFDFCQMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = TOKA_BASE_TCONFDFCQMGR_::Ligacao(prCad);
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_BASE_TCONFDFCQMGR>(prOwner, w);
}

bool TOKA_BASE_TCONFDFCQMGR::Inicializa() {
  TOKA_BASE_TCONFDFCQ::Inicializa();
  return true;
}

namespace TOKA_BASE_TCONFDECLANRJQMGR_ {
TLigacaoTabela Ligacao(bool prCad) {
  return LigacaoTabela("OKA_BASE_TCONFDECLANRJQ", prCad);
}
}  // namespace TOKA_BASE_TCONFDECLANRJQMGR_

TOKA_BASE_TCONFDECLANRJQMGR* TOKA_BASE_TCONFDECLANRJQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFDECLANRJQMGR>(prOwner, TOKA_BASE_TCONFDECLANRJQMGR_::Ligacao(prCad));
}

TOKA_BASE_TCONFDECLANRJQMGR* TOKA_BASE_TCONFDECLANRJQMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = TOKA_BASE_TCONFDECLANRJQMGR_::Ligacao(prCad);
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_BASE_TCONFDECLANRJQMGR>(prOwner, w);
}

bool TOKA_BASE_TCONFDECLANRJQMGR::Inicializa() {
  TOKA_BASE_TCONFDECLANRJQ::Inicializa();
  return true;
}

}  // namespace escrita
