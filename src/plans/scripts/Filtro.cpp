#include "plans/scripts/Filtro.h"

#include <string>

#include "plans/scripts/ReescritaFiltro.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace Filtro_ {

std::string IdentificaLinha(TOKA_BASE_TPLANOACOESTROCA& prLinha) {
  return "plano " + std::to_string(prLinha.GetCODPLATROCA()) + ", chave " + std::to_string(prLinha.GetCHAVE());
}

// Whether the row lists natures: the loaded rows carry BDCFOPS (the classifications of the list)
// and the list flag (which also counts natures registered without a classification); a row read
// from its table looks the list up.
bool PossuiListaNaturezas(TOKA_BASE_TPLANOACOESTROCA& prLinha) {
  if (TField* f = prLinha.FindField("BDCFOPS")) {
    return !f->AsString().empty() || ColunaPlanoVerdadeira(prLinha, "BDFILTRAF11NAT");
  }
  TTextoSQL w("select count(*) from OKA_BASE_TPLANOACOESTROCACFOPS where BDCODPLATROCA = ");
  w << prLinha.GetCODPLATROCA() << " and BDCHAVE = " << prLinha.GetCHAVE();
  return prLinha.Conexao().ValorSQL(w.Texto()).AsInteger() > 0;
}

// The row's municipal-activity filter, when set (a stored 0 is a filter too).
bool AtividadeMunicipal(TOKA_BASE_TPLANOACOESTROCA& prLinha, int64_t& prCodigo) {
  TField& f = prLinha.FieldByName("BDCODATVM");
  if (f.IsNull()) return false;
  const std::string w = Trim(f.AsString());
  if (w.empty()) return false;
  if (!TryStrToInt64(w, prCodigo))
    throw Exception("Atividade municipal do filtro não é um número inteiro (\"" + w + "\"): " +
                    IdentificaLinha(prLinha) + ".");
  return true;
}

// The entries of the row's NCM list: those of the loaded lists (the loader opens the lists of every
// loaded row), or, for a row read from its table, those stored.
int QuantidadeNCMsDaLinha(TOKA_BASE_TPLANOACOESTROCA& prLinha) {
  const int wPlano = prLinha.GetCODPLATROCA(), wChave = prLinha.GetCHAVE();
  auto* wPlanoMGR = dynamic_cast<TOKA_BASE_TPLANOACOESTROCAMGR*>(&prLinha);
  TOKA_BASE_TPLANOACOESTROCA_F11MGR* wNCM = wPlanoMGR ? wPlanoMGR->GetNCM() : nullptr;
  if (!wNCM || !wNCM->Active()) {
    TTextoSQL w("select count(*) from OKA_BASE_TPLANOACOESTROCA_NCM where BDCODPLATROCA = ");
    w << wPlano << " and BDCHAVE = " << wChave;
    return prLinha.Conexao().ValorSQL(w.Texto()).AsInteger();
  }
  const int wRecNo = wNCM->GetRecNo();
  int n = 0;
  for (wNCM->First(); !wNCM->Eof(); wNCM->Next())
    if (wNCM->GetCODPLATROCA() == wPlano && wNCM->GetCHAVE() == wChave) ++n;
  if (wRecNo > 0) wNCM->SetRecNo(wRecNo);
  return n;
}

// Whether the row's NCM list is its NCM filter: the loaded rows carry bdFiltraF11NCM; for a row read
// from its table the list filters when it holds entries.
bool FiltraF11NCM(TOKA_BASE_TPLANOACOESTROCA& prLinha, int prQtdNCMs) {
  if (prLinha.FindField("BDFILTRAF11NCM")) return ColunaPlanoVerdadeira(prLinha, "BDFILTRAF11NCM");
  return prQtdNCMs > 0;
}

}  // namespace Filtro_

using namespace Filtro_;

bool ColunaPlanoVerdadeira(TOKA_BASE_TPLANOACOESTROCA& prLinha, std::string_view prColuna) {
  TField* f = prLinha.FindField(prColuna);
  return f && UpperCase(Trim(f->AsString())) == "TRUE";
}

int ConsuFinalFilPlano(TOKA_BASE_TPLANOACOESTROCA& prLinha) {
  TField& f = prLinha.FieldByName("BDCONSUFINALFIL");
  return f.IsNull() ? -1 : f.AsInteger();
}

bool FiltraListaNCM(TOKA_BASE_TPLANOACOESTROCA& prLinha) {
  const int wQtd = QuantidadeNCMsDaLinha(prLinha);
  return wQtd > 0 && FiltraF11NCM(prLinha, wQtd);
}

bool FiltraF11TER(TOKA_BASE_TPLANOACOESTROCA& prLinha) {
  if (prLinha.FindField("BDFILTRAF11TER")) return ColunaPlanoVerdadeira(prLinha, "BDFILTRAF11TER");
  TTextoSQL w("select count(*) from OKA_BASE_TPLANOACOESTROCA_TER where BDCODPLATROCA = ");
  w << prLinha.GetCODPLATROCA() << " and BDCHAVE = " << prLinha.GetCHAVE();
  return prLinha.Conexao().ValorSQL(w.Texto()).AsInteger() > 0;
}

void TObjFiltro::Add(const TTextoSQL& prCondicao) {
  if (!FFiltro.Vazio()) FFiltro << " and ";
  FFiltro << "(" << prCondicao << ")";
}

void TFiltro::LimparFiltros() {
  FMovPro.Clear();
  FLan.Clear();
  FItens.Clear();
}

bool TFiltro::PossuiFiltro() const {
  return FMovPro.PossuiFiltro() || FLan.PossuiFiltro() || FItens.PossuiFiltro();
}

TTextoSQL TFiltro::getWhere() const {
  TTextoSQL w;
  for (const TObjFiltro* p : {&FLan, &FItens, &FMovPro})
    if (p->PossuiFiltro()) w << " and " << p->GetSQL();
  if (FItens.PossuiFiltro() && FMovPro.PossuiFiltro()) w = UneCSTICMSItemProduto(w);
  // Without the leading " and": the text begins with a blank.
  return w.Vazio() ? w : w.Parte(4);
}

void TFiltro::PreencheFiltroLan(TFiltro& prFiltro, TTipoLancTroca prTipoLan, TOKA_BASE_TPLANOACOESTROCA& prParametroTroca,
                                std::span<const int> prModelos, std::string_view prTableName) {
  TObjFiltro& f = prFiltro.FLan;
  f.Clear();
  if (const std::string e = prParametroTroca.GetESPECIE(); !e.empty()) {
    TTextoSQL c("upper(lan.bdespecie) = ");
    f.Add(c.Literal(UpperCase(e)));
  }
  if (const std::string s = prParametroTroca.GetSERIE(); !s.empty()) {
    TTextoSQL c("upper(lan.bdserie) = ");
    f.Add(c.Literal(UpperCase(s)));
  }
  TTextoSQL wParticipante(" ((SELECT BDVALID FROM SP_FILTRA_PART_TROCA_PLANO(");
  wParticipante << prParametroTroca.GetCODPLATROCA() << ", " << prParametroTroca.GetCHAVE()
                << ", LAN.BDCODTER)) = 'TRUE') ";
  f.Add(wParticipante);
  const int wConsuFinal = ConsuFinalFilPlano(prParametroTroca);
  if (prTableName != "OKA_EMP_TC100ENT" && prTableName != "OKA_EMP_TC100SAI" && prTipoLan != tltServicos &&
      wConsuFinal >= 0) {
    TTextoSQL c("lan.BDCONSUFINAL = ");
    f.Add(c << wConsuFinal);
  }
  if (!prModelos.empty()) {
    TTextoSQL c("lan.bdmodelo in (");
    for (size_t i = 0; i < prModelos.size(); ++i) {
      if (i > 0) c << ", ";
      c << prModelos[i];
    }
    f.Add(c << ") ");
  }
}

void TFiltro::PreencheFiltroItens(TFiltro& prFiltro, TTipoLancTroca prTipoLan,
                                  TOKA_BASE_TPLANOACOESTROCA& prParametroTroca) {
  TObjFiltro& f = prFiltro.FItens;
  f.Clear();
  const bool wEntrada = prTipoLan == tltEntradas;
  auto& p = prParametroTroca;
  if (const int wCST = wEntrada ? p.GetCODCSTICMSENTFIL() : p.GetCODCSTICMSSAIFIL(); wCST > 0) {
    TTextoSQL c("itens.bdcodcsticms = ");
    f.Add(c << wCST);
  }
  if (const int wNat = p.GetCODNAT(); wNat > 0) {
    TTextoSQL c("itens.bdcodnat = ");
    f.Add(c << wNat);
  }
  if (PossuiListaNaturezas(p)) {
    TTextoSQL c("itens.bdCODNAT IN(SELECT nat.bdCODNAT FROM OKA_BASE_TNATOP nat JOIN OKA_BASE_TPLANOACOESTROCACFOPS N "
                "ON(n.bdCODPLATROCA = ");
    c << p.GetCODPLATROCA() << " AND n.bdCHAVE = " << p.GetCHAVE() << " AND n.bdCODNAT = nat.bdCODNAT)) ";
    f.Add(c);
  }
  if (int64_t wAtividade = 0; AtividadeMunicipal(p, wAtividade)) {
    TTextoSQL c("itens.BDCODATVM= ");
    f.Add(c << wAtividade);
  }
  // Service items carry no ICMS rate and have no several-rate table: no rate condition for them.
  const bool wServico = prTipoLan == tltServicos || prTipoLan == tltServEmi || prTipoLan == tltServRec;
  if (const Currency r = p.GetALIQICMSFIL(); r > Currency() && !wServico) {
    TTextoSQL c(" ((itens.bdaliqicms = ");
    c << r << ") or (exists(select bdchave from "
      << (wEntrada ? TTextoSQL("OKA_EMP_TMOVENTVARALIQ") : TTextoSQL("OKA_EMP_TMOVSAIVARALIQ"))
      << " varaliq where itens.bdcodemp = varaliq.bdcodemp and itens.bdchave = varaliq.bdchave and itens.bdordem = "
         "varaliq.bdordem and varaliq.bdaliqicms = "
      << r << "))) ";
    f.Add(c);
  }
  if (const Currency v = p.GetVLRIGUALA(); v > Currency()) {
    TTextoSQL c("itens.bdVLRCONTAB = ");
    f.Add(c << v);
  } else {
    if (const Currency m = p.GetVLRMENORQUE(); m > Currency()) {
      TTextoSQL c("itens.bdVLRCONTAB < ");
      f.Add(c << m);
    }
    if (const Currency m = p.GetVLRMAIORQUE(); m > Currency()) {
      TTextoSQL c("itens.bdVLRCONTAB > ");
      f.Add(c << m);
    }
  }
}

void TFiltro::PreencheFiltroPro(TFiltro& prFiltro, TTipoLancTroca prTipoLan, TOKA_BASE_TPLANOACOESTROCA& prParametroTroca,
                                const TTextoSQL& prAliqICMSNovaSped, TDAOFactory* prDAOSqlLancamentos) {
  TObjFiltro& f = prFiltro.FMovPro;
  f.Clear();
  auto& p = prParametroTroca;
  if (!prAliqICMSNovaSped.Vazio()) {
    TTextoSQL c(" (pro.bdaliqicms = ");
    f.Add(c << prAliqICMSNovaSped << ") ");
  } else if (const Currency r = p.GetALIQICMSFIL(); r > Currency()) {
    TTextoSQL c(" (pro.bdaliqicms = ");
    f.Add(c << r << ") ");
  }

  const int wQtdNCMs = QuantidadeNCMsDaLinha(p);
  const bool wLista = wQtdNCMs > 0 && FiltraF11NCM(p, wQtdNCMs);
  if (p.GetNCMPROD() >= 1 || wLista) {
    // The registry keeps product codes as text.
    TTextoSQL c(" (exists (select V.bdcodemp from TCADPRO_VINC V where V.BDCODEMP = PRO.BDCODEMP AND V.BDCODPROD = "
                "cast(PRO.BDCODPROD as varchar(60)) ");
    if (const int wTipi = p.GetCODTIPI(); wTipi > 0) c << " AND V.BDCODTIPI = " << wTipi;
    if (wLista) {
      c << " and v.BDCODPROD in ( "
           "                 SELECT prod.bdCODPROD "
           "                 FROM TMP_OKA_TPLANOTROCA_NCM_PROD prod "
           "                 WHERE prod.bdCODPLATROCA = "
        << p.GetCODPLATROCA() << "                   AND prod.bdCHAVE = " << p.GetCHAVE();
      if (prDAOSqlLancamentos)
        c << "                   AND prod.BDCODEMP = " << TDAOFactory::CampoInteiro(prDAOSqlLancamentos, "BDCODEMP");
      c << "                     ) ";
    } else {
      c << " AND V.BDNCMPROD = " << p.GetNCMPROD();
    }
    f.Add(c << ")) ");
  }

  const bool wEntrada = prTipoLan == tltEntradas || prTipoLan == tltServRec;
  const int wCSTs[] = {wEntrada ? p.GetCODCSTICMSENTFIL() : p.GetCODCSTICMSSAIFIL(),
                       wEntrada ? p.GetCODCSTIPIENTFIL() : p.GetCODCSTIPISAIFIL(),
                       wEntrada ? p.GetCODCSTCOFENTFIL() : p.GetCODCSTCOFSAIFIL(),
                       wEntrada ? p.GetCODCSTPISENTFIL() : p.GetCODCSTPISSAIFIL()};
  const TTextoSQL wColunas[] = {TTextoSQL("pro.bdcodcsticms = "), TTextoSQL("pro.bdcodcstipi = "),
                                TTextoSQL("pro.bdcodcstcof = "), TTextoSQL("pro.bdcodcstpis = ")};
  for (size_t i = 0; i < 4; ++i)
    if (wCSTs[i] > 0) {
      TTextoSQL c = wColunas[i];
      f.Add(c << wCSTs[i]);
    }
  if (const int wProduto = p.GetCODPROD(); wProduto > 0) {
    TTextoSQL c("(pro.bdcodprod = ");
    f.Add(c << wProduto << ") ");
  }
}

}  // namespace escrita
