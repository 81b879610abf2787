// The warnings of one company's EFD file gathered by cause.

#include "export/uAvisosExportacao.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/kvt/Inconsistencias_KVT.h"

namespace escrita::exportacao {

namespace uAvisosExportacao_ {

// A cause: a piece of the warning's text, what is counted, and the command that mends it ({E} stands
// for the company, {R} for the month).
struct TCausa {
  const char* Trecho;
  const char* Contado;
  const char* Comando;
};

const TCausa cCausas[] = {
    {"O preenchimento do campo NCM é obrigatório", "produto(s) sem NCM, obrigatória na indústria (0200 COD_NCM)",
     "veja-os com \"escrita produtos listar --empresa {E}\" e importe de novo as notas que os trazem com a NCM"},
    {"Código do gênero do item não informado", "produto(s) sem gênero do item (0200 COD_GEN)",
     "rode \"escrita produtos alterar --empresa {E} --codigo CÓDIGO --genero NN\" para cada um (os códigos em "
     "\"escrita produtos listar --empresa {E}\")"},
    {"Código do gênero do item não está compatível", "produto(s) com gênero diferente do capítulo da NCM (0200 COD_GEN)",
     "rode \"escrita produtos alterar --empresa {E} --codigo CÓDIGO --genero NN\" com os dois primeiros dígitos da NCM"},
    {"Sem unidade de medida no seu cadastro", "produto(s) sem unidade de medida (0190)",
     "veja-os com \"escrita produtos listar --empresa {E}\" e importe de novo as notas que os trazem"},
    {"A classificação do estabelecimento não está preenchida", "estabelecimento sem classificação (0002)",
     "rode \"escrita empresa alterar --codigo {E} --classificacao-estabelecimento NN\" (00 a 09 do leiaute)"},
    {"Cidade não informada!", "participante(s) sem cidade (0150 COD_MUN)",
     "importe de novo os documentos que os trazem com o código do município"}};

// A warning that names the screen where the user would mend it: the screen's words (from its menu
// path to the end of the text) give way to the command; the warning keeps its own words (the state).
struct TMenuComando {
  const char* Menu;
  const char* Comando;
};

const TMenuComando cMenusComandos[] = {
    {" no menu \"Lançamentos/Sped Fiscal/Ajustes ICMS/E116",
     "rode \"escrita empresa sped-icms-ipi --codigo {E} --desde {R} --vencimento-icms DIA --codigo-receita-icms COD\" e "
     "apure o mês de novo com \"escrita apurar icms-ipi --empresa {E}\""},
    {" no menu \"Lançamentos/Sped Fiscal/Ajustes de ICMS ST/E250",
     "rode \"escrita empresa sped-icms-ipi --codigo {E} --desde {R} --codigo-receita-st UF=COD\" e apure o mês de novo "
     "com \"escrita apurar icms-ipi --empresa {E}\""},
    {" no menu \"Lançamentos/Sped Fiscal/Ajustes de ICMS Difal/E316",
     "rode \"escrita empresa sped-icms-ipi --codigo {E} --desde {R} --codigo-receita-difal UF=COD\" e apure o mês de "
     "novo com \"escrita apurar icms-ipi --empresa {E}\""}};

std::string Troca(std::string prTexto, int prEmpresa, int prReferencia) {
  for (const auto& [wDe, wPara] : {std::pair<std::string, std::string>{"{E}", std::to_string(prEmpresa)},
                                   std::pair<std::string, std::string>{"{R}", std::to_string(prReferencia)}})
    for (size_t i = prTexto.find(wDe); i != std::string::npos; i = prTexto.find(wDe, i + wPara.size()))
      prTexto.replace(i, wDe.size(), wPara);
  return prTexto;
}

}  // namespace uAvisosExportacao_

void AgrupaAvisosPorCausa(TInconsistencias_KVT& prLista, int prDesde, int prEmpresa, int prReferencia) {
  namespace n = uAvisosExportacao_;
  std::vector<TItemInconsistencia> wItens = prLista.RetiraDesde(prDesde);
  // One group per cause or per repeated text, in the order each first came.
  struct TGrupo {
    const n::TCausa* Causa = nullptr;
    TItemInconsistencia Item;
    int Quantos = 0;
  };
  std::vector<TGrupo> wGrupos;
  for (TItemInconsistencia& i : wItens) {
    for (const n::TMenuComando& t : n::cMenusComandos)
      if (const size_t p = i.FMensagem.find(t.Menu); p != std::string::npos)
        i.FMensagem = i.FMensagem.substr(0, p) + ": " + n::Troca(t.Comando, prEmpresa, prReferencia) + ".";
    const n::TCausa* c = nullptr;
    for (const n::TCausa& k : n::cCausas)
      if (i.FMensagem.find(k.Trecho) != std::string::npos) c = &k;
    TGrupo* g = nullptr;
    for (TGrupo& x : wGrupos)
      if (c ? x.Causa == c
            : !x.Causa && x.Item.FTipo == i.FTipo && x.Item.FTitulo == i.FTitulo && x.Item.FMensagem == i.FMensagem)
        g = &x;
    if (!g) {
      wGrupos.push_back({c, std::move(i), 0});
      g = &wGrupos.back();
    }
    ++g->Quantos;
  }
  for (TGrupo& g : wGrupos) {
    if (g.Causa) {
      g.Item.FMensagem = std::to_string(g.Quantos) + " " + g.Causa->Contado + ": " +
                         n::Troca(g.Causa->Comando, prEmpresa, prReferencia) + ".";
      g.Item.FChave.clear();
      g.Item.FListaPK = TListaPK();
    } else if (g.Quantos > 1) {
      g.Item.FMensagem += " (" + std::to_string(g.Quantos) + " vezes)";
    }
    prLista.AdicionaItem(std::move(g.Item));
  }
}

TAgrupaAvisosAoSair::TAgrupaAvisosAoSair(TInconsistencias_KVT* prLista, int prEmpresa, int prReferencia)
    : FLista(prLista), FDesde(prLista ? prLista->Count() : 0), FEmpresa(prEmpresa), FReferencia(prReferencia) {}

TAgrupaAvisosAoSair::~TAgrupaAvisosAoSair() {
  if (!FLista) return;
  try {
    AgrupaAvisosPorCausa(*FLista, FDesde, FEmpresa, FReferencia);
  } catch (...) {
    // Out of memory while gathering: the list keeps what it had taken back (never thrown from here).
  }
}

}  // namespace escrita::exportacao
