// The run's collector of accounts and cost centres of the EFD Contribuições export.

#include "export/efd_contribuicoes/uGuardaCodigo.h"

#include "export/uPreencheTemporaria.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::contribuicoes {

TGuardaCodigo::TGuardaCodigo(TComponent* AOwner) : TComponent(AOwner) {}

TGuardaCodigo::~TGuardaCodigo() = default;

std::unique_ptr<TCOD_CTA> TGuardaCodigo::AddCOD_CTA(std::unique_ptr<TCOD_CTA> prItem) {
  if (!prItem || prItem->COD_TPLA.empty()) return prItem;
  const std::string wChave = prItem->COD_TPLA + "." + prItem->COD_PLAPADRAO;
  TCOD_CTA* w = prItem.get();
  std::unique_ptr<TObject> wDevolvido = FListaCOD_CTA.AddObject(wChave, std::move(prItem));
  if (wDevolvido) {
    wDevolvido.release();
    return std::unique_ptr<TCOD_CTA>(w);
  }
  return nullptr;
}

std::unique_ptr<TCOD_CCUS> TGuardaCodigo::AddCOD_CCUS(std::unique_ptr<TCOD_CCUS> prItem) {
  if (!prItem || prItem->COD_CCUS == 0) return prItem;
  TCOD_CCUS* w = prItem.get();
  const int wCodigo = prItem->COD_CCUS;
  std::unique_ptr<TObject> wDevolvido = FListaCOD_CCUS.AddObjectInt(wCodigo, std::move(prItem));
  if (wDevolvido) {
    wDevolvido.release();
    return std::unique_ptr<TCOD_CCUS>(w);
  }
  return nullptr;
}

TCOD_CTA* TGuardaCodigo::GetConta(const std::string& prCodTPLA, const std::string& prCodPlaPadrao) const {
  const int i = FListaCOD_CTA.IndexOf(prCodTPLA + "." + prCodPlaPadrao);
  return i < 0 ? nullptr : FListaCOD_CTA.Objeto<TCOD_CTA>(i);
}

std::string TGuardaCodigo::GetWhereCOD_CCUS() const {
  std::string wCodigos;
  for (int i = 0; i < FListaCOD_CCUS.Count(); ++i) {
    const auto* c = FListaCOD_CCUS.Objeto<TCOD_CCUS>(i);
    if (c->CCUS_DoSPEDICMS) continue;
    if (!wCodigos.empty()) wCodigos += " ,";
    wCodigos += std::to_string(c->COD_CCUS);
  }
  return wCodigos.empty() ? std::string() : " where cc.BDCODTPCC in (" + wCodigos + ")";
}

void TGuardaCodigo::setDadosTMP_PLANOS_TPLA_ECF(const std::string& prAno) {
  TPreencheTemporaria("TMP_PLANOS_TPLA_ECF").Executa([this, &prAno](TDAOFactory& d) {
    for (int i = 0; i < FListaCOD_CTA.Count(); ++i) {
      const auto* c = FListaCOD_CTA.Objeto<TCOD_CTA>(i);
      std::string wAno = Trim(c->ANO);
      if (wAno.empty()) wAno = prAno;
      if (wAno.empty() || c->COD_TPLA.empty() || c->COD_PLAPADRAO.empty()) continue;
      const bool wComReferencial = !c->COD_TPLAREF.empty() && !c->COD_PLAPADRAOREF.empty();
      d.Append();
      d.FN("BDANO").SetAsString(wAno);
      d.FN("BDCODTPLA").SetAsString(c->COD_TPLA);
      d.FN("BDCODPLAPADRAO").SetAsString(c->COD_PLAPADRAO);
      if (wComReferencial) {
        d.FN("BDCODTPLAREF").SetAsString(c->COD_TPLAREF);
        d.FN("BDCODPLAPADRAOREF").SetAsString(c->COD_PLAPADRAOREF);
      }
      d.Post();
    }
  });
}

void TGuardaCodigo::Limpa() {
  FListaCOD_CTA.Clear();
  FListaCOD_CCUS.Clear();
}

}  // namespace escrita::contribuicoes
