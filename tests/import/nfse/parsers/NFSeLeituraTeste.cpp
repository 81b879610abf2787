#include "NFSeLeituraTeste.h"

#include <stdexcept>

namespace escrita::teste {

std::string ArquivoNFSe(const std::string& prLeiaute, const std::string& prNome) {
  return std::string(ESCRITA_FIXTURES_DIR) + "/nfse/" + prLeiaute + "/" + prNome;
}

const TNF_SERV& TLeituraNFSe::Nota(const std::string& prNumero) const {
  const TNF_SERV* w = nullptr;
  for (int i = 0; i < Notas.Count(); ++i)
    if (Notas.Item(i).wNrDocInicial == prNumero) {
      if (w) throw std::runtime_error("nota " + prNumero + " repetida");
      w = &Notas.Item(i);
    }
  if (!w) throw std::runtime_error("nota " + prNumero + " não lida");
  return *w;
}

void LeNFSe(TLeituraNFSe& r, const std::string& prClasse, const std::vector<std::string>& prArquivos,
            const std::string& prCNPJEmpresa, const std::function<void(TObjNFSeImport&)>& prAjusta) {
  r.Dono = std::make_unique<TComponent>(nullptr);
  r.Parser = CriaObjNFSeImport(prClasse, r.Dono.get());
  if (!r.Parser) throw std::runtime_error("leitor não registrado: " + prClasse);
  r.Arquivos.clear();
  for (const auto& a : prArquivos) r.Arquivos.push_back({a, 0});
  r.Parser->FListArqs = &r.Arquivos;
  r.Parser->pSetEmpresa(1, 0, prCNPJEmpresa, Currency(), "", 0);
  if (prAjusta) prAjusta(*r.Parser);
  if (r.Parser->fValidaArquivo()) r.Parser->ExtrairDados(r.Notas, r.Pessoas, r.Canceladas);
  r.Incons = r.Parser->FListaIncons;
}

}  // namespace escrita::teste
