#include "export/estaduais/uOKA_EMP_TGIAPADRAOGERNATDBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

void TOKA_EMP_TGIAPADRAOGERNATMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULA";
  FCampoSequencial = "BDNUMCAMPO";
  SetCampoConfiguracao("BDCODCONF");
  SetCampoQuadro("BDCODQUADRO");
  FTabelaFormula = "OKA_ESTADOS_TCONFGIA" + GetUF() + "FORM";
  SetTabelaQuadro("OKA_ESTADOS_TCONFGIA" + GetUF() + "Q");
}

std::string TOKA_EMP_TGIAPADRAOGERNATMGR::GetFormulasCompletaCalculo(int prConfiguracao) {
  TTextoSQL w(" select f.*, q.bdcodtipo from ");
  w.Identificador("OKA_ESTADOS_TCONFGIA" + GetUF() + "FORM") << " f, ";
  w.Identificador("OKA_ESTADOS_TCONFGIA" + GetUF() + "Q")
      << " q  where q.bdcodquadro = f.bdcodquadro        and f.bdcodconf = " << prConfiguracao
      << "       and f.bdcampoinativo <> 'TRUE'       and q.bdcodtipo in (";
  // The list is the state's own constant; written number by number.
  const std::string wLista = GetCodigosQuadroPorNatureza();
  size_t p = 0;
  while (p <= wLista.size()) {
    size_t f = wLista.find(',', p);
    if (f == std::string::npos) f = wLista.size();
    if (p) w << ",";
    w << StrToInt(Trim(wLista.substr(p, f - p)));
    p = f + 1;
  }
  w << ")  order by f.bdcodquadro, f.bdnumcampo ";
  return w.Texto();
}

void TOKA_EMP_TGIAPADRAOGERNATMGR::SetQuadro() {
  TGIAGERADA_NATUREZAS_PADRAOMGR::SetQuadro();
  SetCODQUADRO(FQuadro);
}

}  // namespace escrita
