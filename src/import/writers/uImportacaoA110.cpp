#include "import/writers/uImportacaoA110.h"

#include <algorithm>

#include "entries/headers/OKA_BASE_TCADINFCOM.h"
#include "entries/sped/uOKA_EMP_TA110A120.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

int ProximaOrdemComplemento(TDAOFactory& d, int prCodEmp, int prChave, const char* prCampoOrdem) {
  int wOrdem = 1;
  if (!d.SearchKey("BDCODEMP;BDCHAVE", {Variant(prCodEmp), Variant(prChave)})) return wOrdem;
  for (; !d.Eof() && TDAOFactory::CampoInteiro(&d, "BDCODEMP") == prCodEmp &&
         TDAOFactory::CampoInteiro(&d, "BDCHAVE") == prChave;
       d.Next())
    wOrdem = std::max(wOrdem, TDAOFactory::CampoInteiro(&d, prCampoOrdem) + 1);
  return wOrdem;
}

void TImportacaoA110::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = FOrdemInfComLay = -1;
  FCodInfCompLay = FTxt_ComplLay = "#";
}

void TImportacaoA110::SetRegistro() {
  if (!FDAOA110) throw Exception("Importação do registro A110 sem a tabela de destino.");
  TOKA_EMP_TA110MGR& d = *FDAOA110;
  // 1, 2
  const int wOrdem = ProximaOrdemComplemento(d, FCodEmpLay, FChaveLay, "BDORDEMA110");
  d.Append();
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  d.FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  d.FieldByName("BDORDEMA110").SetAsInteger(wOrdem);
  // 3: the registry's text of the code, of the company or shared (a row of another company is not
  // the company's information).
  if (FOrdemInfComLay == -1) {
    TOKA_BASE_TCADINFCOMMGR* R = d.GetDAOCadInfComplementares();
    const std::string wCodigo = Trim(FCodInfCompLay);
    bool wAchou = false;
    if (R && wCodigo != "#") {
      wAchou = R->SearchKey("BDCODEMP;BDCODINFCOM", {Variant(FCodEmpLay), Variant(wCodigo)});
      if (!wAchou && R->SearchKey("BDCODINFCOM", {Variant(wCodigo)}))
        for (; !R->Eof() && Trim(TDAOFactory::CampoTexto(R, "BDCODINFCOM")) == wCodigo; R->Next())
          if (R->FieldByName("BDCODEMP").IsNull() || TDAOFactory::CampoInteiro(R, "BDCODEMP") == FCodEmpLay) {
            wAchou = true;
            break;
          }
    }
    if (wAchou) {
      d.FieldByName("BDORDEMINFCOM").SetAsInteger(0);
      const std::string wDesc = TDAOFactory::CampoTexto(R, "BDDESCINFCOM");
      if (TField* f = d.FindField("bdDESCINFCOM")) f->SetAsString(wDesc);
      if (TField* f = d.FindField("bdDESCINFCOMBLOB")) f->SetAsString(wDesc);
    }
  } else {
    d.FieldByName("BDORDEMINFCOM").SetAsInteger(FOrdemInfComLay);
  }
  // 4
  if (FTxt_ComplLay != "#") d.FieldByName("BDTXT_COMPL").SetAsString(FTxt_ComplLay);
  if (FCodInfCompLay != "#")
    if (TField* f = d.FindField("BDCODINFCOM")) f->SetAsString(FCodInfCompLay);
  d.Post();
}

}  // namespace escrita
