#include "entries/headers/VinculoRegistroServidor.h"

#include <nlohmann/json.hpp>

#include "entries/headers/Observacao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

struct TVinculoRegistroServidor::TImpl {
  nlohmann::ordered_json Elementos = nlohmann::ordered_json::array();
  std::vector<TDAOFactory*> ListaDAO;
  std::vector<TLigacaoMestreSalva> Ligacoes;
};

TVinculoRegistroServidor::TVinculoRegistroServidor() : FImpl(std::make_unique<TImpl>()) {}

TVinculoRegistroServidor::~TVinculoRegistroServidor() = default;

void TVinculoRegistroServidor::RegistraDao(TDAOFactory* prDao) {
  FImpl->ListaDAO.push_back(prDao);
  FImpl->Ligacoes.push_back(TLigacaoMestreSalva::Desliga(prDao));
}

void TVinculoRegistroServidor::AdicionaElemento(TDAOFactory* prDao, const std::vector<TRegistroVinculo>& prRegistros) {
  if (prRegistros.empty()) return;
  nlohmann::ordered_json wRegistros = nlohmann::ordered_json::array();
  for (const auto& r : prRegistros) {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    for (const auto& [n, v] : r) o[n] = v;
    wRegistros.push_back(o);
  }
  nlohmann::ordered_json e;
  e["CLASS_NAME"] = std::string(prDao->ClassName());
  e["Registros"] = wRegistros;
  FImpl->Elementos.push_back(e);
}

TDAOFactory* TVinculoRegistroServidor::GetDaoForClass(const std::string& prClassName) {
  for (TDAOFactory* d : FImpl->ListaDAO)
    if (std::string(d->ClassName()) == prClassName) return d;
  return nullptr;
}

void TVinculoRegistroServidor::Vincular() {
  struct TReliga {
    std::vector<TLigacaoMestreSalva>& L;
    ~TReliga() {
      for (const auto& l : L) l.Religa();
    }
  } wReliga{FImpl->Ligacoes};
  if (FImpl->Elementos.empty()) return;
  std::vector<TMembroJSON> wAntes, wDepois;
  MembrosRequisicao(wAntes, wDepois);
  nlohmann::ordered_json wReq = nlohmann::ordered_json::object();
  for (const auto& [n, v] : wAntes) wReq[n] = nlohmann::ordered_json::parse(v);
  wReq["Dependentes"] = FImpl->Elementos;
  for (const auto& [n, v] : wDepois) wReq[n] = nlohmann::ordered_json::parse(v);
  FRequisicao = wReq.dump();
  const std::string wResposta = Envia(FImpl->ListaDAO.front()->Conexao(), FRequisicao);
  nlohmann::json wAns = nlohmann::json::parse(wResposta, nullptr, false);
  if (!wAns.is_array()) throw Exception(MensagemRespostaInvalida());
  auto wTexto = [](const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return std::string("Null");
    return v.dump();
  };
  for (const auto& e : wAns) {
    TDAOFactory* d = e.is_object() && e.contains("CLASS_NAME") ? GetDaoForClass(wTexto(e["CLASS_NAME"])) : nullptr;
    // An element naming no registered object ends the processing of the answer.
    if (!d) break;
    AntesDosRegistros(d);
    if (!e.contains("Registros") || !e["Registros"].is_array()) continue;
    for (const auto& r : e["Registros"]) {
      if (!r.is_object()) continue;
      AplicaRegistro(d, [&](const char* prNome, std::string& prValor) {
        if (!r.contains(prNome)) return false;
        prValor = wTexto(r[prNome]);
        return true;
      });
    }
  }
}

}  // namespace escrita
