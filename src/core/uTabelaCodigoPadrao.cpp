#include "core/uTabelaCodigoPadrao.h"

#include "platform/rtl/StrUtils.h"

namespace escrita {

void SetDescricoesTabelaCodigo(TDAOFactory* prDAO, TDAOFactory* prDAOCodigo, TDBGrid* prGrid,
                               const std::string& prCampoChave, const std::vector<TCampoDescricaoCodigo>& prCampos,
                               const std::string& prCamposBusca, const std::vector<Variant>& prValoresExtras) {
  int wCodigo = 0;
  if (prGrid != nullptr && prGrid->DataSet() != nullptr) wCodigo = prGrid->DataSet()->FieldByName(prCampoChave).AsInteger();

  std::vector<Variant> wValores{Variant(wCodigo)};
  wValores.insert(wValores.end(), prValoresExtras.begin(), prValoresExtras.end());
  bool wAchou = prDAOCodigo != nullptr &&
                prDAOCodigo->SearchKey(prCamposBusca.empty() ? prCampoChave : prCamposBusca, wValores);

  std::vector<Variant> wLidos;
  for (const TCampoDescricaoCodigo& c : prCampos) {
    if (!wAchou)
      wLidos.push_back(c.Inteiro ? Variant(c.Padrao) : Variant(std::string()));
    else if (c.Inteiro)
      wLidos.push_back(Variant(prDAOCodigo->FieldByName(c.Origem).AsInteger()));
    else if (c.InteiroComoTexto)
      wLidos.push_back(Variant(IntToStr(prDAOCodigo->FieldByName(c.Origem).AsInteger())));
    else
      wLidos.push_back(Variant(prDAOCodigo->FieldByName(c.Origem).AsString()));
  }

  prDAO->Edit();
  for (size_t i = 0; i < prCampos.size(); ++i) {
    const TCampoDescricaoCodigo& c = prCampos[i];
    TField* f = c.SempreEscreve ? &prDAO->FieldByName(c.Destino) : prDAO->FindField(c.Destino);
    if (f != nullptr) f->SetAsVariant(wLidos[i]);
  }
  prDAO->Post();
}

}  // namespace escrita
