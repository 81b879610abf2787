// Methods of the application server for the transport records of exits: the linking of the
// participants of staged D130, D160, transport-data (GRF) and collection and delivery place (C115)
// rows.

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/VinculoParticipantesSessao.h"

namespace escrita {

void TYKMetodosClient::VincularParticipanteD130(int prSessao) {
  servidor::VinculaParticipantesSessao(
      Conexao(), "TMP_OKA_EMP_TD130COMPCON_TEMP", prSessao,
      {{"BDCODTERCONSIGNATARIO", "BDALTCODTERCONSIGNATARIO", "BDCNPJ", "BDNOMECONSIGNATARIO", ""},
       {"BDCODTERREDESPACHANTE", "BDALTCODTERREDESPACHANTE", "BDCNPJ2", "BDNOMEREDESPACHANTE", ""}});
}

void TYKMetodosClient::VincularParticipanteD160(int prSessao) {
  servidor::VinculaParticipantesSessao(
      Conexao(), "TMP_OKA_EMP_TD160CARGATRANS_TEMP", prSessao,
      {{"BDCODTERREMETENTE", "BDALTCODTERREMETENTE", "BDCNPJ", "BDNOMEREMETENTE", ""},
       {"BDCODTERDESTINATARIO", "BDALTCODTERDESTINATARIO", "BDCNPJ2", "BDNOMEDESTINATARIO", ""},
       {"BDCODTERCOLETA", "BDALTCODTERCOLETA", "BDCNPJ3", "BDNOMETERCOLETA", ""},
       {"BDCODTERENTREGA", "BDALTCODTERENTREGA", "BDCNPJ4", "BDNOMETERENTREGA", ""}});
}

void TYKMetodosClient::VincularParticipantesGRF(int prSessao, const std::string& prPrefixo) {
  // Only the exits stage their transport data in a session table; the prefix never enters SQL.
  if (prPrefixo != "SAI") return;
  servidor::VinculaParticipantesSessao(Conexao(), "TMP_OKA_EMP_TMOVSAIGRF_TEMP", prSessao,
                                       {{"BDCODTERSAI", "BDALTCODTERSAI", "BDCNPJ", "BDNOMETERSAI", ""},
                                        {"BDCODTERENT", "BDALTCODTERENT", "BDCNPJ2", "BDNOMETERENT", ""},
                                        {"BDCODTERTRANS", "BDALTCODTERTRANS", "BDCNPJ3", "BDNOMETERTRANS", ""}});
}

void TYKMetodosClient::VincularParticipantesC115(int prSessao) {
  servidor::VinculaParticipantesSessao(
      Conexao(), "TMP_OKA_EMP_TMOVSAILOCCOL_TEMP", prSessao,
      {{"BDCODTERCOLETA", "BDALTCODTERCOLETA", "BDCNPJCOLETA", "BDNOMETERCOLETA", "BDIETERCOLETA"},
       {"BDCODTERENTREGA", "BDALTCODTERENTREGA", "BDCNPJENTREGA", "BDNOMETERENTREGA", "BDIETERENTREGA"}});
}

}  // namespace escrita
