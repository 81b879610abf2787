#include "plans/state/uOKA_BASE_TCOMPLEMENTOAJUSTESCDBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR* TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCOMPLEMENTOAJUSTESC", prCad, false, false, "", "tbOKA_BASE_TCOMPLEMENTOAJUSTESC"));
}

TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR* TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR::CreateMgrFirst0(TComponent* prOwner,
                                                                                   bool prCad) {
  TLigacaoTabela w =
      LigacaoTabela("OKA_BASE_TCOMPLEMENTOAJUSTESC", prCad, false, false, "", "tbOKA_BASE_TCOMPLEMENTOAJUSTESC");
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR>(prOwner, w);
}

int TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR::GetChaveServidor(int prChave, int prQtdChave) {
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  return wCliente->GetChave_OKA_BASE_TCOMPLEMENTOAJUSTESC(prChave, prQtdChave);
}

void TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR::SelectConsulta() { CommandText("select * from OKA_BASE_TCOMPLEMENTOAJUSTESC"); }

std::string TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR::GetDescricaoComplementar(TDAOFactory* prDAO) {
  if (!prDAO || prDAO->IsEmpty()) return std::string();
  auto t = [prDAO](const char* prCampo) { return Trim(TDAOFactory::CampoTexto(prDAO, prCampo)); };
  const std::string wTexto = t("bdTEXTOLEGAL"), wNumero = t("bdNUMERO"), wAnexo = t("bdANEXO"), wArtigo = t("bdARTIGO"),
                    wInciso = t("bdINCISO"), wAlinea = t("bdALINEA"), wItem = t("bdITEM");
  const int wAno = TDAOFactory::CampoInteiro(prDAO, "bdANOEDICAO");
  std::string w;
  const bool wSemDL = wTexto.empty() && wNumero.empty() && wAnexo.empty() && wArtigo.empty() && wInciso.empty() &&
                      wAlinea.empty() && wItem.empty() && wAno < 1;
  if (!wSemDL) {
    w = "[DL: ";
    std::string wSeparador;
    auto Item = [&w, &wSeparador](const std::string& prItem) {
      w += wSeparador + prItem;
      wSeparador = ", ";
    };
    if (!wTexto.empty()) Item(wTexto);
    if (!wNumero.empty() || wAno >= 1) {
      std::string wAnoTexto;
      if (wAno > 0) {
        const std::string a = IntToStr(wAno);
        wAnoTexto = "/" + (a.size() > 2 ? a.substr(a.size() - 2) : a);
      }
      Item(wNumero + wAnoTexto);
    }
    for (const std::string* p : {&wAnexo, &wArtigo, &wInciso, &wAlinea, &wItem})
      if (!p->empty()) Item(*p);
    w += "]";
  }
  if (const std::string e = t("bdEMENDA"); !e.empty()) w += "[ER: " + e + "]";
  if (const std::string d = t("bdTTD"); !d.empty()) w += "[TTD: " + d + "]";
  return w;
}

}  // namespace escrita
