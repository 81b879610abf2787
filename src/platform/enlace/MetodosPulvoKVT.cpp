#include "platform/enlace/MetodosPulvoKVT.h"

#include <cstdlib>
#include <utility>

#include "platform/enlace/MetodosPulvoKVTHTTPS.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace MetodosPulvoKVT_ {

TConfMetodosRemotosPulvoKVT::TFabrica& Fabrica() {
  static TConfMetodosRemotosPulvoKVT::TFabrica w = &TMetodosPulvoKVTHTTPS::Cria;
  return w;
}

std::string Ambiente(const char* prNome) {
  const char* v = std::getenv(prNome);
  return v ? std::string(v) : std::string();
}

}  // namespace MetodosPulvoKVT_

TConfPulvoKVT TConfPulvoKVT::Le() {
  using namespace MetodosPulvoKVT_;
  return TConfPulvoKVT{Ambiente("ESCRITA_PULVO_ENDERECO"), Ambiente("ESCRITA_PULVO_USUARIO"),
                       Ambiente("ESCRITA_PULVO_SENHA")};
}

void TConfMetodosRemotosPulvoKVT::SetFabrica(TFabrica prFabrica) { MetodosPulvoKVT_::Fabrica() = std::move(prFabrica); }

std::unique_ptr<TMetodosPulvoKVTServiceClient> TConfMetodosRemotosPulvoKVT::CriaMetodosRemotosPulvoKVT(
    std::unique_ptr<TConfPulvoKVT>& prConexao, TComponent*, bool) {
  auto wConf = std::make_unique<TConfPulvoKVT>(TConfPulvoKVT::Le());
  if (!MetodosPulvoKVT_::Fabrica())
    throw Exception("Serviço de captura de documentos indisponível nesta estação: nenhum cliente do serviço instalado.");
  if (wConf->Endereco.empty())
    throw Exception("Serviço de captura de documentos não configurado: informe o endereço (ESCRITA_PULVO_ENDERECO).");
  auto wCliente = MetodosPulvoKVT_::Fabrica()(*wConf);
  if (!wCliente) throw Exception("Serviço de captura de documentos indisponível: o cliente do serviço não foi criado.");
  prConexao = std::move(wConf);
  return wCliente;
}

void TImportacaoPulvoKVT_Padrao::AddEmpresaPulvo(TMetodosPulvoKVTServiceClient& prCliente, int prCodEmp,
                                                 const std::string& prDataIni) {
  prCliente.AdicionaEmpresa(prCodEmp, prDataIni);
}

}  // namespace escrita
