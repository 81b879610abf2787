#include "platform/kvt/dao/SimplesNacional_Util.h"

#include "platform/kvt/dao/DAOFactory.h"

#include <cctype>
#include <string>

namespace escrita {

bool TSimplesNacional_Util::IsOptanteSimplesNacional(TDAOFactory* prEmpresa) {
  if (prEmpresa == nullptr || !prEmpresa->Active() || prEmpresa->IsEmpty()) return false;
  TField* f = prEmpresa->FindField("BDCODENQFED"_dao);
  if (f == nullptr) return false;
  const int wEnq = f->AsInteger();
  return wEnq == 1 || wEnq == 2;
}

int TSimplesNacional_Util::GetPlanoConfiguracaoSN(TDAOFactory* prEmpresa) {
  if (prEmpresa == nullptr || !prEmpresa->Active() || prEmpresa->IsEmpty()) return 1;
  TField* f = prEmpresa->FindField("BDCODPLANOCONFSN"_dao);
  const int wPlano = f ? f->AsInteger() : 0;
  return wPlano > 0 ? wPlano : 1;
}

namespace simples_nacional_util {

bool Sim(TDAOFactory* prEmpresa, const char* prCampo) {
  TField* f = prEmpresa->FindField(prCampo);
  if (!f) return false;
  std::string w = f->AsString();
  for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return w.find("TRUE") != std::string::npos;
}

}  // namespace simples_nacional_util

bool TSimplesNacional_Util::ImportarValoresICMSSN(TDAOFactory* prEmpresa) {
  return !IsOptanteSimplesNacional(prEmpresa) || simples_nacional_util::Sim(prEmpresa, "BDIMPORTARVALORESICMSSN");
}

bool TSimplesNacional_Util::ImportarValoresICMSST(TDAOFactory* prEmpresa) {
  return !IsOptanteSimplesNacional(prEmpresa) || simples_nacional_util::Sim(prEmpresa, "BDIMPORTARVALORESSTSN");
}

}  // namespace escrita
