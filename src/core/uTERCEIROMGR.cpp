#include "core/uTERCEIROMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/CodigoNovoImportacao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TTERCEIROMGR* TTERCEIROMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TTERCEIROMGR>(prOwner, LigacaoTabela("TTERCEIRO", prCad, false, false, "", "tbTerceiro"));
}

TTERCEIROMGR* TTERCEIROMGR::GetDAOTerceiro(TComponent* prOwner, TObjListaDAOConsulta* prLista) {
  if (!prLista) {
    TTERCEIROMGR* w = CreateMgr(prOwner, false);
    w->Open();
    return w;
  }
  return GetDAOListaConsulta<TTERCEIROMGR>(
      prLista, [&] { return CreateMgr(prOwner, false); },
      [&](TTERCEIROMGR* prNovo) {
        prNovo->SetObjListaDaoConsulta(prLista);
        prNovo->Open();
      });
}

TTERCEIROMGR* TTERCEIROMGR::getParticipantePorDoc(const std::string& prCampo, const Variant& prValor,
                                                  TComponent* prOwner, TTERCEIROMGR* prExistente) {
  const bool wCodigo = SameText(prCampo, "BDCODTER");
  if (!wCodigo && !SameText(prCampo, "BDCGCTER"))
    throw Exception("Campo de pesquisa de participante inválido: " + prCampo + ".");
  TTextoSQL w("SELECT * FROM TTERCEIRO WHERE ");
  if (wCodigo)
    w << "BDCODTER = " << static_cast<int>(prValor.IsNull() ? 0 : prValor.AsInt64Def());
  else {
    w << "BDCGCTER = ";
    w.Literal(prValor.IsNull() ? std::string() : prValor.AsString());
  }
  TTERCEIROMGR* m = prExistente != nullptr ? prExistente : CreateMgr(prOwner, false);
  m->CommandText(w.Texto());
  return m;
}

int TTERCEIROMGR::GetCodigoNovo() { return CodigoNovoParticipante(*this); }

std::string TTERCEIROMGR::GetCGCTerceiro(int prCodTer) {
  if (!SearchKey("BDCODTER", {Variant(prCodTer)})) return std::string();
  return GetCGCTER();
}

bool TTERCEIROMGR::ParticipanteInconsistente(int prCodTer, int prSessao) {
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TKVTMetodosClient>(&Conexao());
  return !TKVTMetodosClient::LeParticipanteValido(wCliente->GetParticipanteIsValido(prCodTer, prSessao, ""));
}

}  // namespace escrita
