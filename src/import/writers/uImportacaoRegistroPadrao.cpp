#include "import/writers/uImportacaoRegistroPadrao.h"

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

void TRegistroImportacao::Soma(TDAOFactory& prDAO, const char* prCampo, Currency prValor) {
  if (!Dado(prValor)) return;
  TField& f = prDAO.FieldByName(prCampo);
  f.SetAsCurrency((f.IsNull() ? Currency() : f.AsCurrency()) + prValor);
}

void TRegistroImportacao::Grava(TDAOFactory& prDAO, const char* prCampo, Currency prValor) {
  if (Dado(prValor)) prDAO.FieldByName(prCampo).SetAsCurrency(prValor);
}

void TRegistroImportacao::GravaExtendido(TDAOFactory& prDAO, const char* prCampo, double prValor) {
  if (DadoExtendido(prValor)) prDAO.FieldByName(prCampo).SetAsFloat(prValor);
}

void TRegistroImportacao::Grava(TDAOFactory& prDAO, const char* prCampo, int prValor) {
  if (Dado(prValor)) prDAO.FieldByName(prCampo).SetAsInteger(prValor);
}

void TRegistroImportacao::GravaTexto(TDAOFactory& prDAO, const char* prCampo, const std::string& prValor,
                                     const std::string& prMarcador) {
  if (DadoTexto(prValor, prMarcador)) prDAO.FieldByName(prCampo).SetAsString(prValor);
}

bool TRegistroImportacao::EditaOuInclui(TDAOFactory& prDAO, const std::string& prCampos,
                                        const std::vector<Variant>& prValores) {
  const bool wAchou = prDAO.SearchKeyPos(prCampos, prValores);
  if (wAchou)
    prDAO.Edit();
  else
    prDAO.Append();
  return wAchou;
}

void TRegistroImportacao::GravaSessao(TDAOFactory& prDAO) {
  if (prDAO.GetHugeFileForTpIntegracao()) prDAO.FieldByName("BDSESSAO").SetAsInteger(prDAO.GetSessaoImp());
}

}  // namespace escrita
